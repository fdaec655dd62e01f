/*
 * Gives Collider its capsule geometry. The methods that need dimensions first call scaled(), which
 * reduces radius, height and scale to a cap radius and half the length of the middle segment, so
 * the shape, bounds, nearest point and volume agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

namespace wc {

void CapsuleCollider::registerType() {
    TypeRegistry::add<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(h);
    shapeChanged();
}

void CapsuleCollider::setDirection(int a) {
    if (a < 0 || a > 2) {
        Log::error(strf("CapsuleCollider %s: direction %d is not 0, 1 or 2; using 1 (y)", name().c_str(), a));
        a = 1;
    }
    direction_ = a;
    shapeChanged();
}

// Radius 0.5 and height 2 at scale 1 give r = 0.5 and half = 1 - 0.5 = 0.5. If a cross axis is
// scaled by 3, r = 1.5 and half stops at 0, leaving a sphere.
void CapsuleCollider::scaled(const Vec3& s, float& r, float& half) const {
    int a = axis();
    float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    r = std::abs(radius_) * across;
    half = std::max(0.f, std::abs(height_) * s[a] * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    float r, half;
    scaled(scale, r, half);
    if (r <= 0) {
        Log::error("CapsuleCollider " + name() + ": radius is 0");
        return nullptr;
    }
    // Bullet's capsule height is the distance between the cap centres, without the caps, hence 2 *
    // half.
    switch (axis()) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default: return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

Vec3 CapsuleCollider::closestLocal(const Vec3& p, const Vec3& scale, float& sd) const {
    float r, half;
    scaled(scale, r, half);
    Vec3 s(0);
    // The nearest point on the middle segment; the capsule is everything within r of it.
    s[axis()] = std::clamp(p[axis()], -half, half);
    Vec3 v = p - s;
    float d = glm::length(v);
    sd = d - r;
    // Past this return d is greater than r, so the division below can't be by zero.
    if (d <= r) return p;
    return s + v * (r / d);
}

Bounds CapsuleCollider::localBounds(const Vec3& scale) const {
    float r, half;
    scaled(scale, r, half);
    Vec3 size(2 * r);
    size[axis()] += 2 * half;
    return Bounds(Vec3(0), size);
}

float CapsuleCollider::volume(const Vec3& scale) const {
    float r, half;
    scaled(scale, r, half);
    // A cylinder plus the two caps, which make one full sphere (4/3 pi is about 4.18879).
    return 3.14159265f * r * r * (2 * half) + 4.18879f * r * r * r;
}

}  // namespace wc
