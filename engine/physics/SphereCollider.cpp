/*
 * Gives a collider its sphere shape, surface queries, bounds and volume, each worked out from one
 * scaled radius so that they agree for the same scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

namespace wc {

void SphereCollider::registerType() {
    TypeRegistry::add<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float r) {
    radius_ = std::abs(r);
    shapeChanged();
}

// The largest axis decides: radius 0.5 at scale (1, 2, 3) gives 1.5.
float SphereCollider::scaledRadius(const Vec3& s) const { return std::abs(radius_) * std::max(s.x, std::max(s.y, s.z)); }

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    float r = scaledRadius(scale);
    if (r <= 0) {
        Log::error("SphereCollider " + name() + ": radius is 0");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

// The signed distance is negative inside, where the point itself is returned. With r 1.5, (0, 3,
// 0) gives distance 1.5 and point (0, 1.5, 0).
Vec3 SphereCollider::closestLocal(const Vec3& p, const Vec3& scale, float& sd) const {
    float r = scaledRadius(scale);
    float d = glm::length(p);
    sd = d - r;
    if (d <= r) return p;
    return p * (r / d);
}

Bounds SphereCollider::localBounds(const Vec3& scale) const { return Bounds(Vec3(0), Vec3(2 * scaledRadius(scale))); }

float SphereCollider::volume(const Vec3& scale) const {
    float r = scaledRadius(scale);
    return 4.18879f * r * r * r;
}

}  // namespace wc
