#include "engine/math/Euler.h"

#include <cmath>

namespace wc {
namespace {
float wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}
}  // namespace

// Left-handed: a positive angle turns clockwise when looking along the axis from its
// positive end toward the origin... expressed with glm's right-handed angleAxis by
// negating nothing: with x right, y up, z forward and left-handed rotation, a +90° turn
// about y maps forward (0,0,1) to right (1,0,0), which is glm's angleAxis(+90°, y).
Quat angleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat quatFromEuler(const Vec3& e) {
    Quat qx = angleAxis(e.x, axis::right);
    Quat qy = angleAxis(e.y, axis::up);
    Quat qz = angleAxis(e.z, axis::forward);
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its elements.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sx = -m[2][1];  // row 1, col 2 = -sin(x)
    sx = glm::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

}  // namespace wc
