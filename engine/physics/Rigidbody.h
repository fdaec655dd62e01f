#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/BodyStorage.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace wc {

class Collider;

// A body moved by the physics: its colliders are those on its object and below it (down
// to the next body). Dynamic bodies write their pose back to the object after each
// step; kinematic ones follow their object, or movePosition/moveRotation. Moving the
// object of a dynamic body teleports it. The pose API speaks of the object's pose, not
// of the centre of mass.
class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    // Counts the changes of any body's kinematic flag: lets a caller keep what it found.
    static unsigned kinematicChanges() { return kinematicChanges_; }
    // Off: the body still moves but touches nothing; queries still see its colliders.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
    // Kept while the body is kinematic and applied again once it is dynamic.
    CollisionDetectionMode collisionDetectionMode() const { return cdMode_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    Vec3 position() const;
    Quat rotation() const;
    // Both at once (one read of the simulated pose).
    void pose(Vec3& position, Quat& rotation) const;
    // Teleport body and object at once.
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    // Kinematic: moves there during the next step, pushing what it meets (other moves
    // of its object in that step, a carrying parent's included, give way to it).
    // Dynamic: teleports at the next step.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    Vec3 worldCenterOfMass() const;
    // In the object's local frame; from the colliders' volumes.
    Vec3 centerOfMass() const;
    // Diagonal of the inertia tensor in the object's frame.
    Vec3 inertiaTensor() const;

    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
    // Pushes away from `center` with a strength falling linearly to 0 at `radius` (0 =
    // no limit), measured to the centre of mass; the push direction starts from
    // `center` lowered by `upwardsModifier`, which lifts the body.
    void addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // Colliders that make up this body (triggers included).
    std::vector<Collider*> attachedColliders() const;

    Rigidbody();
    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

    static void registerType();

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    friend class ContactEvents;
    friend class CollisionFilter;

    bool inWorld() const { return inWorld_; }
    btRigidBody* bt() const { return bt_.get(); }
    void createBt();
    void attachSolid(Collider* c);
    void detachSolid(Collider* c);
    // Rebuilds the Bullet shape and mass from the attached solid colliders.
    void rebuildShape();
    void applyMass();
    void applyFlags();
    void applyDamping(float dt);
    void applyCcd();
    void readd();
    // Object pose <-> centre-of-mass frame.
    void setBtPose(const Vec3& p, const Quat& q, bool teleport);
    void readBtPose(Vec3& p, Quat& q) const;
    // Sync steps, in frame order.
    void syncFromTransform();
    // Asks the memory for what the per-step passes read next: its Bullet object and
    // transform.
    void prefetch() const;
    // Its own per-step fields (those before the triggers, and their list).
    void prefetchFields() const {
        const char* end = reinterpret_cast<const char*>(&triggers_ + 1);
        for (const char* p = reinterpret_cast<const char*>(this); p < end; p += 64) __builtin_prefetch(p);
    }
    void beforeStep(float dt);
    void afterStep();
    // Runs afterStep first.
    void writeToTransform();
    // The object's world pose, through a cached inverse of its parent.
    void setObjectPose(const Vec3& p, const Quat& q);
    // After writing the pose: what the next sync compares against.
    void noteOwnWrite(const Vec3& p, const Quat& q);
    void interpolate(float alpha);

    // What the per-step passes (before the step, the write-back) read and write comes
    // first, side by side: those passes are bound by memory, one body after another.
    bool inWorld_ = false;
    bool isKinematic_ = false;
    bool movePending_ = false, rotatePending_ = false, movedThisStep_ = false;
    bool poseRead_ = false;  // curPos_/curRot_ hold the simulated pose as it is now
    bool hasParent_ = false;
    bool partsElsewhere_ = false;  // a solid part sits on an object below the body's
    BodyStorage::Body bt_;
    Transform* tr_ = nullptr;  // its object's, which lives as long as the body
    float dampingDt_ = -1;
    float maxAngularVelocity_ = 7;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    unsigned lastVersion_ = ~0u;
    unsigned ownPartsVersion_ = ~0u;  // the version the parts on its own object were last seen at
    // The object's version right after the last pose write: while it stands, the parent
    // is the same and has not moved, so its inverse needs no checking.
    unsigned writtenVersion_ = ~0u;
    Vec3 comPos_{0, 0, 0};  // centre-of-mass frame in the object's frame
    Quat comRot_{1, 0, 0, 0};
    // Before the last step: for contact velocities and interpolation.
    Vec3 prevPos_{0, 0, 0}, curPos_{0, 0, 0};
    Quat prevRot_{1, 0, 0, 0}, curRot_{1, 0, 0, 0};
    Vec3 lastPos_{0, 0, 0};
    Quat lastRot_{1, 0, 0, 0};
    Vec3 preLin_{0, 0, 0}, preAng_{0, 0, 0}, preCom_{0, 0, 0};
    Quat parentRotationInverse_{1, 0, 0, 0};
    Mat4 parentInverse_{1.f};
    std::vector<Collider*> triggers_;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    CollisionDetectionMode cdMode_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    static inline unsigned kinematicChanges_ = 0;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> solid_;
    unsigned worldOrder_ = 0;  // when it joined the world, for the sync's order
    Vec3 localInertia_{1, 1, 1};
    Vec3 moveTarget_{0, 0, 0};
    Quat rotateTarget_{1, 0, 0, 0};
    int joints_ = 0;  // joints with a constraint on this body
    Ref<Transform> parent_;
    unsigned parentVersion_ = 0;
};

}  // namespace wc
