#pragma once
#include "engine/physics/Collider.h"

namespace wc {

// The radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    static void registerType();

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 closestLocal(const Vec3& p, const Vec3& scale, float& signedDistance) const override;
    Bounds localBounds(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;

private:
    float scaledRadius(const Vec3& scale) const;
    float radius_ = 0.5f;
};

}  // namespace wc
