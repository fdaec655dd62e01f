#include "engine/math/MathUtil.h"

#include <cmath>

namespace wc {

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-9f || lt < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    float d = glm::clamp(glm::dot(a, b), -1.f, 1.f);
    if (d > 0.999999f) return Quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite: turn half way round any axis perpendicular to `a`.
        Vec3 ax = glm::cross(axis::right, a);
        if (glm::dot(ax, ax) < 1e-6f) ax = glm::cross(axis::up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(ax));
    }
    Vec3 c = glm::cross(a, b);
    Quat q(1.f + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float lf = glm::length(forward);
    if (lf < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / lf;
    Vec3 x = glm::cross(up, z);
    float lx = glm::length(x);
    if (lx < 1e-6f) return fromToRotation(axis::forward, z);
    x /= lx;
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace wc
