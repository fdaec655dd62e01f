// The game's own start, rendered: the boot scene, the main scene's level 1 loading on
// the boot scene's 10th frame, the interface scene on top, and a scripted tap on the
// start screen that starts the level; every frame drawn at 720x1280 into an offscreen
// target (Mesa's software renderer), each frame finished before the clock stops.
// Reports the worst frame (goal: none above 33 ms) and the process's peak memory at the
// end of the level's first seconds (goal: under 150 MB). Offscreen stands in for the
// window: the same GL context and frame size, with no display needed.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/wildcall/Modules.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderSurface.h"
#include "engine/services/ServicesModule.h"

namespace {

using namespace wc;

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kFrames = 420;  // the tap lands on frame 300; the level runs for two seconds after

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LevelLoadWorstFrame(benchmark::State& state) {
    const bool rendered = state.range(0) != 0;
    std::string data = (std::filesystem::temp_directory_path() / "wildcall-bench-level").string();
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        Log::setMinLevel(LogLevel::Warning);
        EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = data;
        Engine::init(cfg);
        Engine::resetRun();
        app::installModules(true);
        ServicesOptions services;
        services.consentAnswer = true;
        installServices(services);
        Application::setScreen(kWidth, kHeight, 320);
        std::string error;
        if (!InputScript::load(std::string(WILDCALL_SOURCE_DIR) + "/tests/game/cycle/data/StartTap.json", error)) {
            state.SkipWithError(("input script: " + error).c_str());
            return;
        }
        // Our own surface, not the screenshot one: every frame is drawn.
        std::unique_ptr<OffscreenSurface> surface = rendered ? OffscreenSurface::create(kWidth, kHeight) : nullptr;
        if (rendered && !surface) {
            state.SkipWithError("no offscreen rendering here");
            return;
        }
        RenderSurface::setCurrent(surface.get());
        SceneManager::loadScene(0);
        std::vector<double> ms;
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            Engine::frame(1.f / 60.f);
            if (rendered) glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        auto worst = std::max_element(ms.begin(), ms.end());
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["worst_ms"] = *worst;
        state.counters["worst_at_frame"] = double(worst - ms.begin() + 1);
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["frames_over_33ms"] = double(std::count_if(ms.begin(), ms.end(), [](double x) { return x > 33; }));
        state.counters["goal_worst_ms"] = 33;
        if (rendered) {
            state.counters["peak_mb"] = peakMegabytes();
            state.counters["goal_peak_mb"] = 150;
        }
        state.counters["scenes"] = SceneManager::sceneCount();
        Engine::resetRun();
        RenderSurface::setCurrent(nullptr);
    }
    std::filesystem::remove_all(data);
}
// One run each: the first frames of a process are what a player meets. Rendered (1), and
// the same frames without drawing (0), which shows the engine's and the game's share.
BENCHMARK(BM_LevelLoadWorstFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
