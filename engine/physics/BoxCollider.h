/*
 * An axis-aligned box in the collider's local space, whose geometry Collider asks for through the
 * protected overrides.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace wc {

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    static void registerType();

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 closestLocal(const Vec3& p, const Vec3& scale, float& signedDistance) const override;
    Bounds localBounds(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;

private:
    // Full edge lengths before scaling; makeShape() halves them for Bullet.
    Vec3 size_{1, 1, 1};
};

}  // namespace wc
