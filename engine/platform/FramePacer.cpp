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
        while (elapsed() < budget) {
            double left = budget - elapsed();
            if (left > 0.002) SDL_Delay(uint32_t((left - 0.001) * 1000));
        }
        debt_ = std::clamp(elapsed() - budget, 0.0, 1.0 / targetFps);
    }
    double dt = elapsed();
    last_ = SDL_GetPerformanceCounter();
    return float(std::min(dt, 0.25));
}

}  // namespace wc
