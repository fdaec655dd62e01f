#pragma once
#include "engine/physics/Collider.h"

namespace wc {

// A capsule along local x, y or z (`direction` 0, 1, 2); `height` counts the caps. The
// radius grows with the larger of the other two scale axes.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    static void registerType();

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 closestLocal(const Vec3& p, const Vec3& scale, float& signedDistance) const override;
    Bounds localBounds(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    // Radius and half length of the middle segment, scaled.
    void scaled(const Vec3& scale, float& radius, float& halfSegment) const;
    int axis() const { return direction_ < 0 || direction_ > 2 ? 1 : direction_; }

    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace wc
