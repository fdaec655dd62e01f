/*
 * Supplies the arithmetic that lets one tween template handle numbers, vectors, colors and
 * rotations. The general form uses plain operators; the specializations serve types that need
 * rounding, a detour through a vector, or multiplication in a fixed order. The lerp functions do
 * not clamp t, so an ease that overshoots can go past the end.
 */
#pragma once
#include <cmath>

#include "engine/math/Types.h"

namespace wc::detail {

// Arithmetic of one tweenable value type: interpolation, offsets (relative and
// incremental tweens) and distance (speed-based tweens).
template <class T> struct TweenValue {
    static T lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T add(const T& a, const T& delta) { return a + delta; }
    static T diff(const T& a, const T& b) { return b - a; }
    static T times(const T& delta, float k) { return delta * k; }
    static double distance(const T& a, const T& b) {
        if constexpr (std::is_arithmetic_v<T>) return std::fabs(double(b) - double(a));
        else return double(glm::length(b - a));
    }
};

template <> struct TweenValue<int> {
    // Rounds to the nearest: 0 to 10 at t = 0.25 is 2.5 and gives 3, where a plain cast would give
    // 2.
    static int lerp(int a, int b, float t) { return int(std::lround(double(a) + double(b - a) * double(t))); }
    static int add(int a, int delta) { return a + delta; }
    static int diff(int a, int b) { return b - a; }
    static int times(int delta, float k) { return int(std::lround(double(delta) * double(k))); }
    // Converts before subtracting, so ints far apart do not overflow.
    static double distance(int a, int b) { return std::fabs(double(b) - double(a)); }
};

template <> struct TweenValue<Color> {
    static Color lerp(const Color& a, const Color& b, float t) { return Color::fromVec(a.vec() + (b.vec() - a.vec()) * t); }
    static Color add(const Color& a, const Color& d) { return Color::fromVec(a.vec() + d.vec()); }
    static Color diff(const Color& a, const Color& b) { return Color::fromVec(b.vec() - a.vec()); }
    static Color times(const Color& d, float k) { return Color::fromVec(d.vec() * k); }
    static double distance(const Color& a, const Color& b) { return double(glm::length(b.vec() - a.vec())); }
};

// Rotations compose by multiplication; distance is the angle in degrees.
template <> struct TweenValue<Quat> {
    static Quat lerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
    static Quat add(const Quat& a, const Quat& delta) { return glm::normalize(a * delta); }
    // The inverse stands on the left to match add: a * (inverse(a) * b) gives b.
    static Quat diff(const Quat& a, const Quat& b) { return glm::inverse(a) * b; }
    static Quat times(const Quat& delta, float k) {
        float angle = glm::angle(delta);
        // A rotation this small has no reliable axis, so it counts as none.
        if (angle < 1e-6f) return Quat(1, 0, 0, 0);
        return glm::angleAxis(angle * k, glm::axis(delta));
    }
    static double distance(const Quat& a, const Quat& b) {
        // q and -q are the same rotation, hence the absolute value. fmin stops a dot rounded above
        // 1 from making acos return NaN. A dot of 0.7071 gives 2 * 45 = 90 degrees.
        float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
        return double(glm::degrees(2.f * std::acos(std::fmin(d, 1.f))));
    }
};

}  // namespace wc::detail
