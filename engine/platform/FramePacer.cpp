#include "engine/platform/FramePacer.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>

namespace wc {

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()) {}

float FramePacer::wait(int targetFps) {
    const double freq = double(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return double(SDL_GetPerformanceCounter() - last_) / freq; };
    if (targetFps > 0) {
        // Carry the rounding of sleeps over so the average rate holds.
        double budget = 1.0 / targetFps - debt_;
        // Sleep, never spin: the last part of a millisecond is not worth a busy core.
        while (elapsed() < budget - 0.0005) {
            double left = budget - elapsed();
            SDL_Delay(uint32_t(std::max(1.0, (left - 0.0005) * 1000)));
        }
        debt_ = std::clamp(elapsed() - budget, 0.0, 1.0 / targetFps);
    }
    double dt = elapsed();
    last_ = SDL_GetPerformanceCounter();
    return float(std::min(dt, 0.25));
}

}  // namespace wc
