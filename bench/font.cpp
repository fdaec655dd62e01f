// Loading the default font: its atlas is baked a range of characters at a time, ASCII at
// load, so a boot pays for the characters it shows. Against baking every range at once
// (what the first text in all scripts costs), in the same run. Goal: the load under 8 ms,
// half a 60 fps frame.
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"
#include "engine/render/Font.h"

namespace {

void BM_FontLoad(benchmark::State& state) {
    wc::bench::startHeadlessEngine();
    for (auto _ : state) benchmark::DoNotOptimize(wc::Font::load("fonts/DejaVuSans.ttf").get());
    state.counters["goal_ms"] = 8;
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

// The reference: load, then measure text from every range (Latin-1, Latin Extended-A,
// Cyrillic, punctuation and the euro sign), which bakes them all.
void BM_FontLoadAllRanges(benchmark::State& state) {
    wc::bench::startHeadlessEngine();
    for (auto _ : state) {
        auto f = wc::Font::load("fonts/DejaVuSans.ttf");
        benchmark::DoNotOptimize(f->measure("é ł Ж — €", 20));
    }
}
BENCHMARK(BM_FontLoadAllRanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
