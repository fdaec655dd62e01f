#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace wc::bench {

// A clean headless run for one benchmark: quiet log, default content.
inline void startHeadlessEngine() {
    Log::setMinLevel(LogLevel::Warning);
    EngineConfig cfg;
    cfg.headless = true;
    Engine::init(cfg);
    Engine::resetRun();
}

}  // namespace wc::bench
