#pragma once
#include "engine/math/Types.h"

namespace wc {

// Rotation whose forward (+z) looks along `forward` with its up as close to `up` as it
// can be. A zero `forward` gives identity; a `forward` parallel to `up` gives the
// shortest rotation from +z to `forward`.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);
// Shortest rotation taking direction `from` to direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);

}  // namespace wc
