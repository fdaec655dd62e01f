// 2,000 tweens running every frame, against a plain loop doing the same arithmetic.
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"

namespace {

// The item count each benchmark reports per iteration, so the per-item times of all four can be
// compared directly.
constexpr int kTweens = 2000;

void startEngine() {
    wc::bench::startHeadlessEngine();
    wc::installTween();
}

void BM_FloatTweens(benchmark::State& state) {
    startEngine();
    std::vector<float> values(kTweens, 0.f);
    // Durations cycle through seven values from 1.0 to 1.6 s, so the tweens do not all turn round
    // on the same frame. Each callback writes through a reference to values, so no frame may run
    // these tweens after the vector is gone; resetRun is called while it still exists.
    for (int i = 0; i < kTweens; ++i)
        wc::Tweens::value(0.f, 1.f, 1.f + float(i % 7) * 0.1f, [&values, i](const float& v) { values[size_t(i)] = v; })
            .setEase(wc::Ease::InOutQuad)
            .setLoops(-1, wc::LoopType::Yoyo);
    for (auto _ : state) {
        wc::Engine::frame(1.f / 60.f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    wc::Engine::resetRun();
}
BENCHMARK(BM_FloatTweens);

void BM_TransformMoves(benchmark::State& state) {
    startEngine();
    for (int i = 0; i < kTweens; ++i) {
        wc::Transform* t = wc::GameObject::create("Mover")->transform();
        wc::TransformTweens::move(t, wc::Vec3(float(i), 1, 2), 1.f).setLoops(-1, wc::LoopType::Yoyo);
    }
    for (auto _ : state) wc::Engine::frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kTweens);
    wc::Engine::resetRun();
}
BENCHMARK(BM_TransformMoves);

void BM_SequencesWithPunches(benchmark::State& state) {
    startEngine();
    // Each sequence holds two tweens, a scale and a punch, so 1,000 sequences make up the 2,000
    // items counted below.
    for (int i = 0; i < kTweens / 2; ++i) {
        wc::Transform* t = wc::GameObject::create("Star")->transform();
        wc::Sequence s = wc::Tweens::sequence();
        s.append(wc::TransformTweens::scale(t, 1.2f, 0.5f).setLoops(2, wc::LoopType::Yoyo))
            .append(wc::TransformTweens::punchPosition(t, wc::Vec3(0, 0.2f, 0), 0.5f))
            .appendInterval(0.25f);
        s.setLoops(-1);
    }
    for (auto _ : state) wc::Engine::frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kTweens);
    wc::Engine::resetRun();
}
BENCHMARK(BM_SequencesWithPunches);

// The reference: the same eased yoyo values computed in a plain loop.
void BM_PlainLoopReference(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.f), elapsed(kTweens, 0.f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float d = 1.f + float(i % 7) * 0.1f;
            // For i = 2 the duration is 1.2 s. At 1.5 s elapsed, u is 1.25, so loop is 1 and f is
            // 0.25; the odd loop runs backwards and f becomes 0.75 before easing.
            elapsed[size_t(i)] += 1.f / 60.f;
            float u = elapsed[size_t(i)] / d;
            int loop = int(u);
            float f = u - float(loop);
            if (loop % 2) f = 1.f - f;
            values[size_t(i)] = wc::easeValue(wc::Ease::InOutQuad, f);
        }
        // Makes the stored values count as used, so the compiler cannot drop the loop that
        // computes them.
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoopReference);

}  // namespace

BENCHMARK_MAIN();
