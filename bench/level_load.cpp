// The game's own start, rendered: the boot scene, the main scene's level 1 loading on
// the boot scene's 10th frame, the interface scene on top, and a scripted tap on the
// start screen that starts the level; every frame drawn at 720x1280 into an offscreen
// target (Mesa's software renderer), each frame presented as the game presents it (the
// next frame's render step shows it, waiting for the rasteriser as a swap does). Then a
// zone change: the current zone's enemies die, the player runs on to the next zone. Then
// the faded reload into level 2 that follows a win. Reports the worst frame of each (goal: none above 33 ms) and the process's peak memory
// at the end (goal: under 150 MB). Offscreen stands in for the window: the same GL
// context and frame size, with no display needed. Programs are linked before the first
// frame, as the executable does.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Shader.h"
#include "engine/services/ServicesModule.h"
#include "game/characters/Character.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"

namespace {

using namespace wc;

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kFrames = 420;  // the tap lands on frame 300; the level runs for two seconds after
constexpr int kZoneFrames = 360;  // after the first zone's enemies die: the run to the next zone
constexpr size_t kPlayFrom = 360;  // a second after the tap: the level in play
// Then level 2 through the faded reload a win ends in, and its first seconds.
constexpr int kNextFrames = 300;

struct Worst {
    double ms = 0;
    int frame = 0;
    int over = 0;  // frames above the goal
};

Worst worstOf(const std::vector<double>& ms, size_t from, size_t to) {
    Worst w;
    for (size_t i = from; i < to && i < ms.size(); ++i) {
        if (ms[i] > w.ms) {
            w.ms = ms[i];
            w.frame = int(i) + 1;
        }
        w.over += ms[i] > 33;
    }
    return w;
}

// Ends the current zone: its enemies die and its other goals (a cage, walls, buttons)
// count as met, so the zone manager hands the player on to the next zone. False without one.
bool finishCurrentZone() {
    game::ActionZone* z = game::ActionsZonesManager::curZone();
    if (!z) return false;
    for (auto& c : z->zoneCharacters)
        if (c && !c->isGood && !c->isDead) c->kill();
    z->completed = true;
    return true;
}

// Processor time of the whole process (every thread: the software renderer's too), ms.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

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
        // Our own surface, not the screenshot one: every frame is drawn. /2 draws into the
        // game's window instead (run it under xvfb-run): the frames of the windowed game,
        // each with the window's own swap.
        const bool windowed = state.range(0) == 2;
        std::unique_ptr<RenderSurface> surface;
        if (windowed && Window::displayAvailable()) surface = Window::open("wildcall", kWidth, kHeight);
        else if (rendered && !windowed) surface = OffscreenSurface::create(kWidth, kHeight);
        if (rendered && !surface) {
            state.SkipWithError(windowed ? "no window here (run under xvfb-run)" : "no offscreen rendering here");
            return;
        }
        RenderSurface::setCurrent(surface.get());
        using Clock = std::chrono::steady_clock;
        auto c0 = Clock::now();
        if (rendered) Shader::compileAll();
        state.counters["boot_compile_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - c0).count();
        SceneManager::loadScene(0);
        std::vector<double> ms;
        std::vector<int> draws, triangles;
        std::vector<double> starts;
        // Each frame's start, and from it to the end of its own present (a frame later).
        std::vector<Clock::time_point> frameStarts;
        std::vector<double> latency;
        // Frames from a change of the current zone to a second after it.
        std::vector<bool> nearZoneChange;
        const game::ActionZone* zoneBefore = nullptr;
        int zoneChanges = 0, sinceChange = 1 << 20;
        double cpuAtPlay = 0, cpuAtPlayEnd = 0, peakAtPlayEnd = 0;
        const size_t playEnd = size_t(kFrames + kZoneFrames);
        for (int i = 0; i < kFrames + kZoneFrames + kNextFrames; ++i) {
            if (i == kFrames) finishCurrentZone();
            if (i == kFrames + kZoneFrames) {
                cpuAtPlayEnd = processCpuMs();
                peakAtPlayEnd = peakMegabytes();  // level 1's, as before the reload was added
                game::GameSettings::setCurLevel(2);
                if (game::GameController* gc = game::GameController::current()) gc->restart(false);
            }
            if (i == int(kPlayFrom)) cpuAtPlay = processCpuMs();
            auto t0 = Clock::now();
            starts.push_back(std::chrono::duration<double>(t0.time_since_epoch()).count());
            // Presented as the game presents: the render step shows the previous frame
            // (waiting for the rasteriser as a window's swap does), then draws and submits
            // this one. One present a frame, so a frame's time is the time between presents.
            Engine::frame(1.f / 60.f);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (RenderSurface::presentedFrame() == Time::frameCount() - 1 && !frameStarts.empty())
                latency.push_back(std::chrono::duration<double, std::milli>(RenderSurface::presentedAt() - frameStarts.back()).count());
            else
                latency.push_back(0);
            frameStarts.push_back(t0);
            draws.push_back(RenderPipeline::drawCallsLastFrame());
            triangles.push_back(RenderPipeline::trianglesLastFrame());
            const game::ActionZone* zone = i < kFrames + kZoneFrames ? game::ActionsZonesManager::curZone() : nullptr;
            if (zone != zoneBefore && zoneBefore && zone) {
                ++zoneChanges;
                sinceChange = 0;
            }
            zoneBefore = zone;
            nearZoneChange.push_back(sinceChange++ < 60);
        }
        // The last frame is shown and finished before the counters are read.
        RenderSurface::presentPending();
        if (rendered) glFinish();
        // LEVEL_BENCH_FRAMES=1: every frame's time, draws and start (steady clock, to match
        // a profile taken with perf record -k CLOCK_MONOTONIC) on stderr.
        if (std::getenv("LEVEL_BENCH_FRAMES"))
            for (size_t i = 0; i < ms.size(); ++i) std::fprintf(stderr, "%d %d %.1f %d %.6f\n", int(rendered), int(i + 1), ms[i], draws[i], starts[i]);
        Worst start = worstOf(ms, 0, kFrames), zone;
        for (size_t i = 0; i < ms.size(); ++i)
            if (nearZoneChange[i] && ms[i] > zone.ms) {
                zone.ms = ms[i];
                zone.frame = int(i) + 1;
            }
        for (size_t i = 0; i < ms.size(); ++i) zone.over += nearZoneChange[i] && ms[i] > 33;
        // The reload into level 2 (the load after a win), to the end.
        Worst next = worstOf(ms, size_t(kFrames + kZoneFrames), ms.size());
        state.counters["next_level_worst_ms"] = next.ms;
        state.counters["next_level_worst_at_frame"] = next.frame;
        state.counters["next_level_loaded"] = game::GameSettings::curLevel() == 2 && game::GameController::current() != nullptr;
        std::vector<double> sorted(ms.begin(), ms.begin() + kFrames);
        std::sort(sorted.begin(), sorted.end());
        state.counters["worst_ms"] = start.ms;
        state.counters["worst_at_frame"] = start.frame;
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["frames_over_33ms"] = start.over;
        state.counters["goal_worst_ms"] = 33;
        // Changes of the current zone seen (the level's own, and the one forced at the end
        // of the start), and the worst frame within a second after one.
        state.counters["zone_changes"] = zoneChanges;
        state.counters["zone_worst_ms"] = zone.ms;
        state.counters["zone_worst_at_frame"] = zone.frame;
        state.counters["zone_frames_over_33ms"] = zone.over;
        if (rendered) {
            // The level in play: its frames from a second after the tap to the end.
            std::vector<double> play(ms.begin() + kPlayFrom, ms.begin() + playEnd);
            std::sort(play.begin(), play.end());
            state.counters["level_median_ms"] = play[play.size() / 2];
            state.counters["level_fps"] = 1000.0 / play[play.size() / 2];
            // From a frame's start to the end of its own present: the picture shows a frame
            // later than it is drawn, so this is longer than the time between presents.
            std::vector<double> lat(latency.begin() + kPlayFrom + 1, latency.begin() + playEnd + 1);
            std::sort(lat.begin(), lat.end());
            state.counters["level_latency_ms"] = lat[lat.size() / 2];
            // The same frames' processor time, all threads: steadier than the clock on a
            // loaded machine.
            state.counters["level_cpu_ms"] = (cpuAtPlayEnd - cpuAtPlay) / double(playEnd - kPlayFrom);
            state.counters["goal_level_fps"] = 120;
            // What a frame in play draws (the median frame's figures).
            std::vector<int> d(draws.begin() + kPlayFrom, draws.begin() + playEnd), t(triangles.begin() + kPlayFrom, triangles.begin() + playEnd);
            std::sort(d.begin(), d.end());
            std::sort(t.begin(), t.end());
            state.counters["level_draws"] = d[d.size() / 2];
            state.counters["level_triangles"] = t[t.size() / 2];
        }
        if (rendered) {
            state.counters["peak_mb"] = peakAtPlayEnd;
            state.counters["goal_peak_mb"] = 150;
        }
        state.counters["scenes"] = SceneManager::sceneCount();
        Engine::resetRun();
        RenderSurface::setCurrent(nullptr);
    }
    std::filesystem::remove_all(data);
}
// One run each: the first frames of a process are what a player meets. Rendered (1), the
// same frames without drawing (0), which shows the engine's and the game's share, and
// rendered into the game's window (2, under a display only).
BENCHMARK(BM_LevelLoadWorstFrame)->Arg(1)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
