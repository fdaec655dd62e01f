#pragma once
// Physics-internal: the one Bullet world of a run and the bookkeeping of what is in it.
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace wc {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld {
public:
    // User index of a Bullet object: which engine object its user pointer is.
    static constexpr int kColliderObject = 1;
    static constexpr int kBodyObject = 2;
    // Contact manifolds and pair algorithms kept ready in Bullet's pools; more come from the heap.
    static constexpr int kContactPoolSize = 512;

    // Created on first use (taking the one made ahead, if any).
    static btDiscreteDynamicsWorld* world();
    static void prepareAhead();
    static bool exists();
    // Drops the Bullet world (everything in it must have left); the next use makes a
    // fresh one, so every run starts from the same state.
    static void reset();

    static void colliderEnabled(Collider* c);
    static void colliderDisabled(Collider* c);
    static void bodyEnabled(Rigidbody* b);
    static void bodyDisabled(Rigidbody* b);
    // Destructors of parts still in the world (objects torn down without their hooks):
    // out of Bullet without touching other engine objects.
    static void forgetBody(Rigidbody* b);
    static void forgetCollider(Collider* c);
    static void jointEnabled(Joint* j);
    static void jointDisabled(Joint* j);
    // A joint's constraint went: the next step tries to make it again.
    static void jointLostConstraint();
    // A body's centre of mass moved: its joints' frames follow.
    static void bodyShapeChanged(Rigidbody* b);

    // Moved or shown objects reach Bullet; run before steps and queries.
    static void syncTransforms();
    // One fixed step: sync, Bullet step, write-back, contact and trigger events.
    static void step();
    // Draws interpolated bodies between the last two steps.
    static void interpolate();

    // Forget the broadphase pairs of `o` so filter changes take effect at once.
    static void cleanPairs(btCollisionObject* o);
    static void cleanAllPairs();
    // Finds the pairs of `o` again from scratch: after a change of what the broadphase
    // filter reads (its ignore group, or its body's count of colliders).
    static void refreshPairs(btCollisionObject* o);
    // Wakes the bodies touching `o` (a static collider that moved).
    static void wakeTouching(btCollisionObject* o);

    // The collider behind one part of a Bullet object (`index` is the child of a
    // compound body, ignored otherwise).
    static Collider* colliderOf(const btCollisionObject* o, int index);
    static Rigidbody* bodyOf(const btCollisionObject* o);

    static const std::vector<Rigidbody*>& bodies();
    static const std::vector<Joint*>& joints();
    static int stepCount();

    // The nearest body in the world on the collider's object or above it.
    static Rigidbody* findBody(Collider* c);

private:
    static void createPendingJoints();
    template <class F> static void eachBody(F&& f);
};

}  // namespace wc
