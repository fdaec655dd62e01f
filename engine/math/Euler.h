#pragma once
#include "engine/math/Types.h"

namespace wc {

// Euler angles in degrees, applied z, then x, then y (left-handed, y up, z forward).
Quat quatFromEuler(const Vec3& degrees);
// Inverse of quatFromEuler; each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, const Vec3& axis);

}  // namespace wc
