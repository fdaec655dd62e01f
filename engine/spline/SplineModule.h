#pragma once

namespace wc {

// Registers Spline and SplineFollower with their fields. Idempotent.
void installSpline();

}  // namespace wc
