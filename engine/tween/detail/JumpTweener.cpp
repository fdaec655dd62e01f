/*
 * Moves a point in a straight line from the value read at startup to the end, and lifts its y by
 * equal parabolas on the way. The line and the arcs both follow the eased fraction.
 */
#include "engine/tween/detail/JumpTweener.h"

#include <algorithm>
#include <cmath>

namespace wc::detail {

JumpTweener::JumpTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
                         float power, int jumps)
    : get_(std::move(get)), set_(std::move(set)), endArg_(end), power_(power), jumps_(std::max(1, jumps)) {}

double JumpTweener::speedDistance() const {
    if (started()) return double(glm::length(end_ - start_));
    Vec3 now = get_();
    return double(glm::length((relative ? now + endArg_ : endArg_) - now));
}

void JumpTweener::startup() {
    start_ = get_();
    end_ = relative ? start_ + endArg_ : endArg_;
}

void JumpTweener::render(double position, int loop, bool backward, bool) {
    float e = easedFraction(position, backward);
    Vec3 a = start_, b = end_;
    if (loopType == LoopType::Incremental && loop > 0) {
        Vec3 offset = (end_ - start_) * float(loop);
        a += offset;
        b += offset;
    }
    Vec3 p = a + (b - a) * e;
    // One parabola per jump: 0 at each landing, `power` halfway.
    float k = e * float(jumps_);
    // With 2 jumps, e = 0.25 gives k = 0.5 and f = 0.5, so the lift is the full power_.
    float f = k - std::floor(k);
    // Eases that overshoot take e past 0 or 1; the point then slides along the line without an
    // extra arc.
    if (e >= 1.f || e <= 0.f) f = 0;
    p.y += power_ * 4.f * f * (1.f - f);
    set_(p);
}

}  // namespace wc::detail
