#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"

namespace wc::bench {

// A clean headless run for one benchmark: quiet log, default content.
inline void startHeadlessEngine() {
    Log::setMinLevel(LogLevel::Warning);
    EngineConfig cfg;
    cfg.headless = true;
    Engine::init(cfg);
    Engine::resetRun();
}

// A run over the project's content drawing into an offscreen surface of w x h (the
// machine's GL); `install` adds modules beside rendering. Null, with the benchmark
// skipped, without a GL ES 3 context.
inline std::unique_ptr<OffscreenSurface> startOffscreenEngine(benchmark::State& state, int w, int h, void (*install)()) {
    EngineConfig cfg;
    cfg.contentDir = std::string(WILDCALL_SOURCE_DIR) + "/content";
    Engine::init(cfg);
    installRender();
    install();
    Engine::resetRun();
    Application::setScreen(w, h, 320);
    auto surface = OffscreenSurface::create(w, h);
    if (!surface) state.SkipWithError("no offscreen GL ES 3 context");
    return surface;
}

}  // namespace wc::bench
