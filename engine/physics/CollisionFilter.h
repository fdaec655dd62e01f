#pragma once
// Physics-internal: which pairs the narrowphase looks at. Runs every step for every
// broadphase pair, so filter changes need no rebuild; stale contacts are dropped by
// PhysicsWorld::cleanPairs when a rule changes.
#include <btBulletDynamicsCommon.h>

namespace wc {

class Collider;
class Rigidbody;

class CollisionFilter final : public btCollisionDispatcher {
public:
    explicit CollisionFilter(btCollisionConfiguration* config);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    // Layer matrix, ignore group and ignored pairs.
    static bool collidersMayTouch(const Collider* a, const Collider* b);
    static void setIgnored(const Collider* a, const Collider* b, bool ignore);
    static bool ignored(const Collider* a, const Collider* b);
    static void forget(const Collider* c);
    static void reset();
    // Per-collider checks inside compound bodies (Bullet's child-pair hooks).
    static void installShapeCallbacks();

    // What the filter asks of a Bullet object, kept on the object itself (its second and
    // third user index), so the per-pair test touches no engine object. Stored again
    // whenever one of those facts changes: parts, trigger, kinematic, detection, layer
    // or ignore group.
    static void storeFacts(const Collider* own);
    static void storeFacts(const Rigidbody* body);
    // The ignore group of an object made of one collider, 0 otherwise.
    static int groupOf(const btCollisionObject* o);
    // The one collider of an object that has exactly one, read from the object and its
    // shape (which Bullet has just used), not from the body; else null.
    static Collider* singleCollider(const btCollisionObject* o);

private:
    // The same rules read from the engine objects.
    static bool slowNeedsCollision(const btCollisionObject* a, const btCollisionObject* b);
};

}  // namespace wc
