// Frames per second of the renderer at 720x1280: 300 primitives under fog, two particle
// systems, drawn offscreen (the software GL of the machine it runs on).
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"

#include <GLES3/gl3.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace wc;

void buildScene() {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 6, -12});
    cam->transform()->setRotation(quatFromEuler({20, 0, 0}));
    cam->addComponent<Camera>()->farClipPlane = 200;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setRotation(quatFromEuler({50, -30, 0}));
    sun->addComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 70;
    std::shared_ptr<Mesh> meshes[] = {Primitives::box(), Primitives::sphere(), Primitives::capsule(), Primitives::cylinder()};
    std::shared_ptr<Material> mats[3];
    for (int i = 0; i < 3; ++i) {
        mats[i] = Material::create("Standard");
        mats[i]->setColor({0.3f + 0.3f * i, 0.7f - 0.2f * i, 0.4f, 1});
    }
    // A grid of 15 columns by 20 rows: x runs from -11.2 to 11.2 and z from 0 to 47.5. The camera
    // stands at z = -12, so the last row is 59.5 away along z, inside both the fog's end and the
    // far plane.
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::create("Prop");
        g->transform()->setPosition({float(i % 15 - 7) * 1.6f, 0.6f, float(i / 15) * 2.5f});
        g->transform()->setRotation(quatFromEuler({0, float(i * 17 % 360), 0}));
        // 4 and 3 share no factor, so the 300 props cover all 12 pairs of mesh and material, 25
        // props each, and consecutive props differ in both.
        g->addComponent<MeshFilter>()->setMesh(meshes[i % 4]);
        g->addComponent<MeshRenderer>()->setSharedMaterial(mats[i % 3]);
    }
    for (int k = 0; k < 2; ++k) {
        GameObject* fx = GameObject::create("Fx");
        fx->transform()->setPosition({k ? 3.f : -3.f, 1, 4});
        fx->transform()->setRotation(quatFromEuler({-90, 0, 0}));
        auto* p = fx->addComponent<ParticleSystem>();
        // With lifetimes of 1 to 1.5 s, 150 a second keeps roughly 150 to 225 particles alive per
        // system once steady.
        p->rateOverTime = 150;
        p->startLifetime = {1, 1.5f};
        p->startSpeed = {2, 4};
        p->startSize = {0.2f, 0.4f};
        p->gravityModifier = 0.5f;
    }
}

void BM_RenderFrame720x1280(benchmark::State& state) {
    auto surface = wc::bench::startOffscreenEngine(state, 720, 1280, installParticles);
    // With no surface there is nothing to draw into, so it leaves before the scene is built.
    if (!surface) return;
    buildScene();
    Engine::runFrames(60);  // particles up to their steady count
    for (auto _ : state) {
        Engine::frame(1.f / 60.f);
        RenderPipeline::renderFrame(*surface);
        // Waits until GL has finished the submitted drawing, so its cost falls in the iteration
        // that asked for it.
        glFinish();
    }
    // kIsRate divides the count by the elapsed time: 90 iterations in 3 s report 30.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = RenderPipeline::drawCallsLastFrame();
    Engine::resetRun();
}
// Wall-clock time, because rasterising may run on other threads, which the main thread's processor
// time would miss; the fps rate uses the same clock.
BENCHMARK(BM_RenderFrame720x1280)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
