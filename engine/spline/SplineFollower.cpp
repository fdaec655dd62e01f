/*
 * Moves an object by advancing `percent` each frame and placing the transform at that fraction of
 * the spline's length. Updates, the start and direct jumps all end in place(), which does nothing
 * without a spline.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace wc {

void SplineFollower::registerType() {
    TypeRegistry::add<SplineFollower>("SplineFollower")
        .field("spline", &SplineFollower::spline)
        .field("speed", &SplineFollower::speed)
        .field("follow", &SplineFollower::follow)
        .field("wrapMode", &SplineFollower::wrapMode)
        .field("percent", &SplineFollower::percent);
}

void SplineFollower::setPercent(float p) {
    percent = std::clamp(p, 0.f, 1.f);
    place();
}

void SplineFollower::place() {
    if (spline) transform()->setPosition(spline->pointAtPercent(percent));
}

void SplineFollower::onStart() {
    percent = std::clamp(percent, 0.f, 1.f);
    if (follow) place();
}

void SplineFollower::onUpdate() {
    if (!follow || !spline) return;
    float len = spline->length();
    // An empty length has no direction to move in and would divide by zero below.
    if (len <= 0) return;
    // Speed becomes a fraction of the length: speed 2 over 0.5 s on a length of 10 adds 0.1.
    float p = percent + float(direction_) * speed * Time::deltaTime() / len;
    switch (wrapMode) {
    case SplineWrapMode::Stop: p = std::clamp(p, 0.f, 1.f); break;
    // Works both ways: 1.25 becomes 0.25, and with a negative speed -0.25 becomes 0.75.
    case SplineWrapMode::Loop: p -= std::floor(p); break;
    case SplineWrapMode::PingPong:
        // Bounce off either end as often as the step needs.
        while (p > 1.f || p < 0.f) {
            // From 1.3 this gives 0.7 and one turn; from 2.3 it gives -0.3, then 0.3, and two
            // turns restore the direction.
            p = p > 1.f ? 2.f - p : -p;
            direction_ = -direction_;
        }
        break;
    }
    percent = p;
    place();
}

}  // namespace wc
