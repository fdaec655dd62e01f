// 60 humanoid rigs walking with their animators every frame, against a plain loop that
// writes the same number of bone rotations from precomputed values.
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"

#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"

namespace {

constexpr int kRigs = 60;
constexpr int kBonesPerRig = 13;  // the bones the walk clip keys

void startEngine() {
    wc::bench::startHeadlessEngine();
    wc::installAnimation();
}

void BM_WalkingRigs(benchmark::State& state) {
    startEngine();
    auto rig = wc::Assets::loadTemplate("Characters/HumanoidRig");
    for (int i = 0; i < kRigs; ++i) {
        wc::GameObject* go = wc::instantiate(*rig);
        auto* a = go->getComponent<wc::Animator>();
        a->setBool("IsMoving", true);
        a->update(float(i) * 0.013f);
    }
    for (auto _ : state) wc::Engine::frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kRigs);
    wc::Engine::resetRun();
}
BENCHMARK(BM_WalkingRigs);

// The reference: the same bone writes with no sampling or blending.
void BM_PlainBoneWrites(benchmark::State& state) {
    startEngine();
    std::vector<wc::Transform*> bones;
    for (int i = 0; i < kRigs * kBonesPerRig; ++i) bones.push_back(wc::GameObject::create("Bone")->transform());
    std::vector<wc::Quat> poses;
    for (int k = 0; k < 60; ++k) poses.push_back(wc::quatFromEuler({float(k), 0, 0}));
    int frame = 0;
    for (auto _ : state) {
        const wc::Quat& q = poses[size_t(frame++ % 60)];
        for (wc::Transform* t : bones) t->setLocalRotation(q);
        wc::Engine::frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * kRigs);
    wc::Engine::resetRun();
}
BENCHMARK(BM_PlainBoneWrites);

}  // namespace

BENCHMARK_MAIN();
