#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Types.h"

namespace wc {

// The one seedable random source of a run.
class Random {
public:
    static void seed(uint32_t s);
    static uint32_t currentSeed() { return seed_; }
    // Both ends included.
    static float range(float a, float b);
    // b excluded; returns a when b <= a.
    static int range(int a, int b);
    // In [0, 1], both ends included.
    static float value();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Vec2 insideUnitCircle();
    static std::mt19937& engine() { return gen_; }

private:
    static inline std::mt19937 gen_{0};
    static inline uint32_t seed_ = 0;
};

}  // namespace wc
