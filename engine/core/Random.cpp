/*
 * Feeds all draws from one shared generator, so results depend on the seed and on the order of
 * calls.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace wc {

void Random::seed(uint32_t s) {
    seed_ = s;
    gen_.seed(s);
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so 0 and 1 are both reachable.
    uint32_t bits = gen_() >> 8;
    return float(bits) / float((1u << 24) - 1);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

// range(0, 3) gives 0, 1 or 2. An empty range draws nothing and leaves the generator where it was.
int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(gen_);
}

Vec3 Random::onUnitSphere() {
    float z = range(-1.f, 1.f);
    float t = range(0.f, 6.2831853f);
    float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(t), r * std::sin(t), z};
}

Vec3 Random::insideUnitSphere() {
    // Two draws, in this order on every compiler.
    const Vec3 dir = onUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
    // 0.125 lands at radius 0.5.
    return dir * std::cbrt(value());
}

Vec2 Random::insideUnitCircle() {
    float t = range(0.f, 6.2831853f);
    float r = std::sqrt(value());
    return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace wc
