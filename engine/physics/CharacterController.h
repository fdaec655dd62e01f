#pragma once
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace wc {

// An upright capsule moved by explicit displacements: move() sweeps it through the
// world and slides it along what it meets (walls and floors alike), never pushing
// bodies. Bodies bump into it as into a kinematic body; it sets off triggers.
// Surfaces flatter than `slopeLimit` count as ground.
class CharacterController final : public CapsuleCollider {
public:
    CharacterController();
    CollisionFlags move(const Vec3& displacement);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Of the last move.
    Vec3 velocity() const { return velocity_; }
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = w; }

    static void registerType();

protected:
    bool movesItself() const override { return true; }

private:
    // Nearest solid hit of the capsule moved from `from` along `dir`.
    bool sweep(const Vec3& from, const Vec3& dir, float distance, Vec3& normal, float& hitDistance) const;

    float slopeLimit_ = 45.f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace wc
