// A level of 30 enemies with their puppets, ten in the current zone and twenty in the
// two zones ahead (frozen, puppets switched off until their zone comes), measured as a
// whole headless frame with the physics running, with every puppet switched off, and
// against the same number of plain animated bodies with no character or puppet at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/HeadlessEngine.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "game/GameInstall.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersPerformanceController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/player/Player.h"

namespace {

constexpr int kCharacters = 30;
constexpr int kZones = 3;
constexpr float kDt = 1.f / 60.f;
constexpr int kWarmUpFrames = 30;
constexpr double kGoalMs = 4;

void startEngine() {
    wc::bench::startHeadlessEngine();
    wc::installTween();
    wc::installRender();
    wc::installAnimation();
    wc::installPuppet();
    wc::installAudio(true);
    game::installGame();
    wc::Engine::resetRun();
    wc::SceneManager::createScene("Bench");
    wc::Time::setFixedDeltaTime(0.02f);
}

wc::GameObject* ground() {
    wc::GameObject* g = wc::GameObject::create("Ground");
    g->setLayer(wc::Layers::nameToLayer("Ground"));
    g->transform()->setPosition({0, -0.5f, 40});
    g->addComponent<wc::BoxCollider>()->setSize({40, 1, 120});
    return g;
}

// Enemies in three zones 30 m apart, the player at the first one.
void buildLevel(const char* tpl) {
    ground();
    wc::GameObject::create("Player")->addComponent<game::Player>();
    auto t = wc::Assets::loadTemplate(tpl);
    std::vector<wc::GameObject*> zones;
    for (int z = 0; z < kZones; ++z) {
        wc::GameObject* zone = wc::GameObject::create("Zone" + std::to_string(z + 1));
        zone->transform()->setPosition({0, 0, 30.f * float(z)});
        zones.push_back(zone);
    }
    for (int i = 0; i < kCharacters; ++i) {
        int z = i % kZones;
        wc::Vec3 at(float(i / kZones % 5) * 2.5f - 5, 0, 30.f * float(z) + 8 + float(i / 15) * 2);
        wc::InstantiateOptions o;
        o.parent = zones[size_t(z)]->transform();
        o.position = &at;
        wc::instantiate(*t, o);
    }
    for (wc::GameObject* z : zones) z->addComponent<game::ActionZone>();
}

double framesMs(int frames, const std::function<void()>& perFrame = {}) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (perFrame) perFrame();
        wc::Engine::frame(kDt);
    }
    return std::chrono::duration<double>(Clock::now() - t0).count() * 1e3 / frames;
}

void BM_CharactersFrame(benchmark::State& state) {
    double puppets = 0, noPhysics = 0, plain = 0;
    int frames = 0;
    for (auto _ : state) {
        // Characters with puppets, the ones ahead switched off by the performance controllers.
        startEngine();
        buildLevel("Characters/Enemy");
        wc::GameObject::create("Perf")->addComponent<game::CharactersPerformanceController>();
        wc::Engine::frame(kDt);
        game::ActionsZonesManager::setCurZone(game::ActionZone::allZones()[0]);
        game::ActionZone::allZones()[0]->unfreezeCharacters();
        framesMs(kWarmUpFrames);
        puppets += framesMs(120);
        // The same characters with every puppet off: the frame without the ragdoll physics.
        for (wc::Puppet* p : wc::GameObject::findObjectsOfType<wc::Puppet>(true)) p->setMode(wc::PuppetMode::Disabled);
        framesMs(kWarmUpFrames);
        noPhysics += framesMs(120);
        wc::Engine::resetRun();
        // Plain animated bodies: the same rigs walking, no character, no puppet.
        startEngine();
        ground();
        auto rig = wc::Assets::loadTemplate("Characters/HumanoidRigVisual");
        for (int i = 0; i < kCharacters; ++i) {
            wc::Vec3 at(float(i % 5) * 2.5f - 5, 0, float(i / 5) * 3);
            wc::InstantiateOptions o;
            o.position = &at;
            wc::GameObject* go = wc::instantiate(*rig, o);
            go->getComponent<wc::Animator>()->setBool("IsMoving", true);
        }
        framesMs(kWarmUpFrames);
        plain += framesMs(120);
        wc::Engine::resetRun();
        ++frames;
    }
    puppets /= frames;
    noPhysics /= frames;
    plain /= frames;
    state.counters["puppets_ms"] = puppets;
    state.counters["no_physics_ms"] = noPhysics;
    state.counters["plain_ms"] = plain;
    state.counters["goal_ms"] = kGoalMs;
    std::printf("frame with %d characters and puppets: %.3f ms (goal < %.1f ms on one core)\n", kCharacters, puppets,
                kGoalMs);
    std::printf("same characters, puppets off:        %.3f ms (goal < %.1f ms)\n", noPhysics, kGoalMs);
    std::printf("plain animated bodies:               %.3f ms (reference)\n", plain);
    std::printf("ratio puppets / plain:               %.2f\n", plain > 0 ? puppets / plain : 0);
}
BENCHMARK(BM_CharactersFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
