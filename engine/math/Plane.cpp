/*
 * Builds planes with a unit or zero normal and intersects them with rays.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace wc {

namespace {
Vec3 unitOrZero(const Vec3& v) {
    float l = glm::length(v);
    return l < 1e-12f ? Vec3(0.f) : v / l;
}
}  // namespace

// `normal` is declared before `distance`, so it is already normalised here.
Plane::Plane(const Vec3& n, const Vec3& point) : normal(unitOrZero(n)), distance(-glm::dot(normal, point)) {}

// (0, 2, 0) with -6 becomes (0, 1, 0) with -3.
Plane::Plane(const Vec3& n, float d) : normal(unitOrZero(n)) {
    float l = glm::length(n);
    distance = l < 1e-12f ? 0.f : d / l;
}

Plane::Plane(const Vec3& a, const Vec3& b, const Vec3& c) : Plane(glm::cross(b - a, c - a), a) {}

bool Plane::raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-7f) {
        enter = 0;
        return false;
    }
    enter = -distanceToPoint(ray.origin) / along;
    // An origin lying on the plane counts as a miss.
    return enter > 0.f;
}

}  // namespace wc
