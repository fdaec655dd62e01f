/*
 * Computes the easing curves as stateless functions: easeValue() picks a formula by enum value and
 * easeName() looks up its text name. The InOut curves join two halves at t = 0.5, where both give
 * 0.5. Bounce and elastic are written once as Out curves, and their In forms are mirrored from
 * them as 1 - out(1 - t).
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace wc {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each with its own lowest point: 0, 0.75, 0.9375 and 0.984375.
// Since d * d equals n, neighbours meet at 1: at t = 1 / d the first gives 1, and the second gives
// 0.25 + 0.75. The constants depend on each other, so changing one alone makes the curve jump.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic curves: a sine of `period` (fraction of the duration) under a decaying envelope.
float outElastic(float t, float amplitude, float period) {
    // The envelope is still 2^-10, about 0.001, at t = 1, so the ends are returned exactly.
    if (t == 0.f || t == 1.f) return t;
    float p = period > 0 ? period : 0.3f;
    // asin(1 / a) below is defined only for a of at least 1.
    float a = amplitude < 1.f ? 1.f : amplitude;
    // Shifts the sine so that it is -1 / a at t = 0, which makes the curve start at 0. With a = 1
    // and p = 0.3 the shift is a quarter period, 0.075.
    float s = p / (2.f * kPi) * std::asin(1.f / a);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}

// A circle past its domain would give NaN; it stays on the curve's end instead.
float root(float x) { return std::sqrt(x > 0 ? x : 0.f); }
}  // namespace

float easeValue(Ease e, float t, float s, float period) {
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.f);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.f; return u * u * u + 1.f; }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.f * t * t * t;
        float u = 2.f * t - 2.f;
        return 0.5f * u * u * u + 1.f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.f; return 1.f - u * u * u * u; }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.f * t * t * t * t;
        float u = t - 1.f;
        return 1.f - 8.f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.f; return 1.f + u * u * u * u * u; }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.f * t * t * t * t * t;
        float u = 2.f * t - 2.f;
        return 0.5f * u * u * u * u * u + 1.f;
    }
    // The power alone would give about 0.001 at t = 0 instead of 0.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        if (t == 0.f || t == 1.f) return t;
        if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
        return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc: return 1.f - root(1.f - t * t);
    case Ease::OutCirc: { float u = t - 1.f; return root(1.f - u * u); }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.f - root(1.f - 4.f * t * t));
        float u = 2.f * t - 2.f;
        return 0.5f * (root(1.f - u * u) + 1.f);
    }
    case Ease::InElastic: return 1.f - outElastic(1.f - t, s, period);
    case Ease::OutElastic: return outElastic(t, s, period);
    case Ease::InOutElastic:
        if (t < 0.5f) return 0.5f * (1.f - outElastic(1.f - 2.f * t, s, period));
        return 0.5f * outElastic(2.f * t - 1.f, s, period) + 0.5f;
    // Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: { float u = t - 1.f; return 1.f + (s + 1.f) * u * u * u + s * u * u; }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would also shrink the overshoot. The larger k makes up
        // for it: for s = 1.70158 the dip stays near 0.1, as in InBack.
        float k = s * 1.525f;
        if (t < 0.5f) { float u = 2.f * t; return 0.5f * u * u * ((k + 1.f) * u - k); }
        float u = 2.f * t - 2.f;
        return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
    }
    case Ease::InBounce: return 1.f - outBounce(1.f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - outBounce(1.f - 2.f * t)) : 0.5f * outBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

const char* easeName(Ease e) {
    // Indexed by the enum value, so the order must match the declaration of Ease; a curve added
    // there needs its name at the same place here.
    static const char* names[] = {
        "Linear",     "InSine",    "OutSine",      "InOutSine", "InQuad",    "OutQuad",      "InOutQuad",
        "InCubic",    "OutCubic",  "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",   "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",       "OutCirc",
        "InOutCirc",  "InElastic", "OutElastic",   "InOutElastic", "InBack", "OutBack",      "InOutBack",
        "InBounce",   "OutBounce", "InOutBounce",
    };
    int i = int(e);
    return i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? names[i] : "Linear";
}

}  // namespace wc
