#pragma once

namespace wc {

// Easing curves: f(0) = 0 and f(1) = 1. They are plain functions of any value, so a
// caller may also evaluate them a little outside [0, 1].
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Overshoot of the back curves; amplitude of the elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Period of the elastic curves, as a fraction of the duration (0 picks 0.3).
inline constexpr float kDefaultPeriod = 0.f;

// The curve `e` at `t`. For the back curves `overshootOrAmplitude` is the overshoot s
// (OutBack: 1 + (s + 1)(t - 1)^3 + s(t - 1)^2); for the elastic ones it is the
// amplitude (values below 1 count as 1). Every other curve ignores both.
float easeValue(Ease e, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);

// Registered names ("Linear", "InSine", ... as spelled above) for fields and logs.
const char* easeName(Ease e);

}  // namespace wc
