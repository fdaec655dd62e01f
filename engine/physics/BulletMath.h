/*
 * Copies values component by component in both directions, narrowing to float on the way back
 * because Bullet's scalar may be double.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's; physics-internal.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Types.h"

namespace wc {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toGlm(const btVector3& v) { return Vec3(float(v.x()), float(v.y()), float(v.z())); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// This Quat constructor takes w first, while Bullet's takes it last.
inline Quat toGlm(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace wc
