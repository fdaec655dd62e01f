#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace wc {

// The points p with dot(normal, p) + distance = 0; `normal` is a unit vector, and the
// side it points to is the positive side. Degenerate input (a zero normal, three points
// on one line) gives a zero normal, which every ray misses.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(const Vec3& normal, const Vec3& point);
    // A normal of any length; `distance` is scaled with it.
    Plane(const Vec3& normal, float distance);
    // Normal along cross(b - a, c - a).
    Plane(const Vec3& a, const Vec3& b, const Vec3& c);

    // Signed: positive on the normal's side.
    float distanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }
    bool side(const Vec3& p) const { return distanceToPoint(p) > 0.f; }
    Vec3 closestPoint(const Vec3& p) const { return p - normal * distanceToPoint(p); }
    Plane flipped() const { return Plane(-normal, -distance); }
    // Distance along the ray to the plane in `enter`. False when the ray runs parallel
    // to it (enter = 0) or meets it behind its origin (enter < 0).
    bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace wc
