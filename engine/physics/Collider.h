#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionObject;

namespace wc {

class Rigidbody;

// Base of the shapes that take part in physics. A collider belongs to the nearest
// enabled Rigidbody on its object or above it (colliders on child objects make a
// compound body); without one it is static, and moving its object moves it in the
// world. A trigger reports overlaps instead of colliding. Sizes are in the object's
// local space and follow its scale.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // Null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the collider.
    Bounds bounds() const;
    // The point of the collider nearest to `p`; `p` itself when it lies inside.
    Vec3 closestPoint(const Vec3& p) const;
    // Strictly inside (a point on the surface is outside); never for a non-convex mesh.
    bool containsPoint(const Vec3& p) const;
    // This collider alone, whatever its layer or trigger flag; a ray starting inside it
    // reports nothing.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Colliders sharing a non-zero group never touch each other (the parts of a ragdoll).
    void setIgnoreGroup(int group);
    int ignoreGroup() const { return ignoreGroup_; }

    // Pose of the collider's own frame: the object's rotation, origin at `center`.
    Vec3 worldCenter() const;
    Quat worldRotation() const;
    // Size multiplier of the object (absolute values).
    Vec3 worldScale() const;

    Collider();
    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

    static void registerBase();

protected:
    // The Bullet shape in the collider frame with `scale` baked into its size, or null
    // (after one log line) when the data cannot make one.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    // Nearest point of the solid to `p` (both in the collider frame, sizes scaled) and
    // the signed distance to its surface, negative inside.
    virtual Vec3 closestLocal(const Vec3& p, const Vec3& scale, float& signedDistance) const = 0;
    virtual Bounds localBounds(const Vec3& scale) const = 0;
    virtual float volume(const Vec3& scale) const = 0;
    // Subclasses call this after a change of size or shape data.
    void shapeChanged();
    // A collider that moves itself (a character controller) counts as a kinematic body.
    virtual bool movesItself() const { return false; }
    const btCollisionShape* shape() const { return shape_.get(); }
    // Pushes a moved transform into Bullet; true when the pose changed.
    bool syncOwnObject();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CollisionFilter;
    friend class ContactEvents;
    friend class Physics;

    bool buildShape();
    // Registers again after a change that moves it between a body and its own object.
    void reregister();
    // Own Bullet object (static colliders, triggers and controllers).
    void createOwnObject();
    void destroyOwnObject();
    btCollisionObject* btObject() const;

    // What the contact pass reads of each collider first, side by side.
    bool isTrigger_ = false;
    // Whether anything on its object or body object hears contacts, as of a step.
    bool listens_ = false;
    int listenStep_ = -1;
    // Its object and body object held physics parts only, as of that count of component
    // changes and that body: while both stand, nothing can hear it, whatever is switched
    // on or off.
    bool partsOnly_ = false;
    unsigned partsOnlyAt_ = 0;
    const Rigidbody* partsOnlyBody_ = nullptr;
    Rigidbody* body_ = nullptr;

    Vec3 center_{0, 0, 0};
    int ignoreGroup_ = 0;

    std::unique_ptr<btCollisionShape> shape_;
    // The previous shape, kept until Bullet has let go of it.
    std::unique_ptr<btCollisionShape> retired_;
    Vec3 shapeScale_{1, 1, 1};
    std::unique_ptr<btCollisionObject> own_;
    bool registered_ = false;
    unsigned worldOrder_ = 0;  // when its own object joined the world, for the sync's order
    bool kinematicObject_ = false;  // own object that moves (trigger on a body, controller)
    unsigned lastVersion_ = ~0u;
    int layer_ = 0;
    Vec3 lastPos_{0, 0, 0};
    Quat lastRot_{1, 0, 0, 0};
    // Pose relative to the body's object, while part of a body.
    Vec3 relPos_{0, 0, 0};
    Quat relRot_{1, 0, 0, 0};
};

}  // namespace wc
