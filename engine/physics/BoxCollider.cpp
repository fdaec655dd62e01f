/*
 * Gives Collider its box geometry: the Bullet shape, nearest point, bounds and volume, each worked
 * out from the absolute size times the scale passed in.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

namespace wc {

void BoxCollider::registerType() {
    TypeRegistry::add<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size_);
}

// The registered field can be filled without this setter, which is why the methods below take the
// absolute value again.
void BoxCollider::setSize(const Vec3& s) {
    size_ = glm::abs(s);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    Vec3 half = glm::abs(size_) * scale * 0.5f;
    // One flat axis is enough to refuse; the null makes buildShape() in Collider fail.
    if (half.x <= 0 || half.y <= 0 || half.z <= 0) {
        Log::error(strf("BoxCollider %s: size %g x %g x %g has no volume", name().c_str(), double(size_.x * scale.x),
                        double(size_.y * scale.y), double(size_.z * scale.z)));
        return nullptr;
    }
    auto s = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps a rounding margin inside the box; small boxes need a small one.
    float smallest = std::min(half.x, std::min(half.y, half.z));
    // A half extent of 0.1 gets a margin of 0.02.
    if (smallest < 0.2f) s->setMargin(smallest * 0.2f);
    return s;
}

Vec3 BoxCollider::closestLocal(const Vec3& p, const Vec3& scale, float& sd) const {
    Vec3 h = glm::abs(size_) * scale * 0.5f;
    Vec3 q = glm::clamp(p, -h, h);
    // Clamping changed nothing, so p is inside or on the surface. With half extents of 1, p =
    // (0.5, 0, 0) gives sd = -0.5, the nearest face.
    if (q == p) {
        Vec3 d = glm::abs(p) - h;
        sd = std::max(d.x, std::max(d.y, d.z));
        return p;
    }
    sd = glm::length(p - q);
    return q;
}

Bounds BoxCollider::localBounds(const Vec3& scale) const { return Bounds(Vec3(0), glm::abs(size_) * scale); }

float BoxCollider::volume(const Vec3& scale) const {
    Vec3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}

}  // namespace wc
