#pragma once
// Physics-internal: which pairs the narrowphase looks at. Runs every step for every
// broadphase pair, so filter changes need no rebuild; stale contacts are dropped by
// PhysicsWorld::cleanPairs when a rule changes.
#include <btBulletDynamicsCommon.h>

namespace wc {

class Collider;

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
};

}  // namespace wc
