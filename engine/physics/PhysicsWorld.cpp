#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/AheadWork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace wc {
namespace {

// Parts of one ignore group never become broadphase pairs: a ragdoll's limbs overlap
// all the time, and turning each of those pairs down in the narrowphase every step costs
// more than the rest of the filtering. The other rules stay in CollisionFilter.
struct GroupFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        int ga = CollisionFilter::groupOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        return ga == 0 || ga != CollisionFilter::groupOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MB,
// all of it touched when made); a shipped level keeps at most ~230 of each, so an eighth
// leaves room for ragdoll-heavy moments. Past a full pool Bullet takes the rest from the
// heap, so nothing is refused.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kContactPoolSize;
    return info;
}

struct World {
    btDefaultCollisionConfiguration config{poolSizes()};
    CollisionFilter dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    GroupFilter groups;
};

// Never freed: objects torn down after main() returns may still leave the world.
struct State {
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> own;  // colliders with a Bullet object of their own
    std::vector<Joint*> joints;
    // The sync's lists, kept for their storage.
    std::vector<Transform*> moved;
    std::vector<Rigidbody*> syncBodies;
    std::vector<Collider*> syncOwn;
    unsigned order = 0;  // of joining the world
    bool jointsPending = false;  // some joint may be without its constraint
    int steps = 0;
    // A world being made on a worker; unused, so it outlives run resets.
    std::shared_ptr<AheadWork::Task> aheadTask;
    std::shared_ptr<std::unique_ptr<World>> ahead;
};
State& gS = *new State();
std::unique_ptr<World>& gWorld = gS.world;
std::vector<Rigidbody*>& gBodies = gS.bodies;
std::vector<Collider*>& gOwn = gS.own;
std::vector<Joint*>& gJoints = gS.joints;
int& gSteps = gS.steps;
bool& gJointsPending = gS.jointsPending;


template <class T> void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

bool usable(Collider* c) {
    return c && !c->isBeingDestroyed() && c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy();
}

}  // namespace

btDiscreteDynamicsWorld* PhysicsWorld::world() {
    if (!gWorld) {
        if (gS.aheadTask) {
            AheadWork::claim(gS.aheadTask);
            gWorld = std::move(*gS.ahead);
            gS.aheadTask.reset();
            gS.ahead.reset();
        }
        if (!gWorld) gWorld = std::make_unique<World>();
        gWorld->world.setGravity(toBt(Physics::gravity()));
        gWorld->world.setForceUpdateAllAabbs(false);
        gWorld->world.getPairCache()->setOverlapFilterCallback(&gWorld->groups);
        gWorld->world.getSolverInfo().m_numIterations = Physics::solverIterations();
        CollisionFilter::installShapeCallbacks();
    }
    return &gWorld->world;
}

bool PhysicsWorld::exists() { return gWorld != nullptr; }

void PhysicsWorld::prepareAhead() {
    if (gWorld || gS.aheadTask) return;
    auto made = std::make_shared<std::unique_ptr<World>>();
    gS.aheadTask = AheadWork::queue([made] { *made = std::make_unique<World>(); });
    gS.ahead = made;
}

void PhysicsWorld::reset() {
    if (!gBodies.empty() || !gOwn.empty() || !gJoints.empty())
        Log::error(strf("physics: %d bodies, %d colliders and %d joints outlived the run", int(gBodies.size()),
                        int(gOwn.size()), int(gJoints.size())));
    ContactEvents::reset();
    CollisionFilter::reset();
    gBodies.clear();
    gOwn.clear();
    gJoints.clear();
    gJointsPending = false;
    gWorld.reset();
    gSteps = 0;
}

Rigidbody* PhysicsWorld::findBody(Collider* c) {
    for (GameObject* g = c->gameObject(); g; g = g->parent())
        if (auto* rb = g->getComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
    return nullptr;
}

void PhysicsWorld::colliderEnabled(Collider* c) {
    if (c->registered_ || !usable(c)) return;
    if (!c->buildShape()) return;
    c->retired_.reset();
    c->registered_ = true;
    c->layer_ = c->gameObject()->layer();
    c->transform()->setWatched(true);
    // A controller moves itself: never part of a body.
    Rigidbody* b = c->movesItself() ? nullptr : findBody(c);
    c->body_ = b;
    if (b && !c->isTrigger_) {
        b->attachSolid(c);
        return;
    }
    c->createOwnObject();
    c->worldOrder_ = ++gS.order;
    gOwn.push_back(c);
    if (b) b->triggers_.push_back(c);
}

void PhysicsWorld::colliderDisabled(Collider* c) {
    if (!c->registered_) return;
    ContactEvents::colliderRemoved(c);
    if (c->own_) {
        c->destroyOwnObject();
        eraseValue(gOwn, c);
        if (c->body_) eraseValue(c->body_->triggers_, c);
    } else if (c->body_) {
        c->body_->detachSolid(c);
    }
    if (c->isBeingDestroyed()) CollisionFilter::forget(c);
    c->body_ = nullptr;
    c->registered_ = false;
}

void PhysicsWorld::bodyEnabled(Rigidbody* b) {
    if (b->inWorld_ || b->isBeingDestroyed()) return;
    b->createBt();
    b->transform()->setWatched(true);
    world()->addRigidBody(b->bt(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b->inWorld_ = true;
    b->applyFlags();
    b->worldOrder_ = ++gS.order;
    gBodies.push_back(b);
    // Colliders already registered below it now belong to it.
    std::vector<Collider*> below;
    b->gameObject()->getComponentsInChildren(below);
    for (Collider* c : below) {
        if (!c->registered_ || c->body_ == b || findBody(c) != b) continue;
        colliderDisabled(c);
        colliderEnabled(c);
    }
}

void PhysicsWorld::bodyDisabled(Rigidbody* b) {
    if (!b->inWorld_) return;
    for (Joint* j : gJoints)
        if (j->usesBody(b)) j->destroyConstraint();
    std::vector<Collider*> parts = b->attachedColliders();
    b->inWorld_ = false;  // detaching parts need no shape rebuilds now
    for (Collider* c : parts) colliderDisabled(c);
    world()->removeRigidBody(b->bt());
    eraseValue(gBodies, b);
    b->bt_.reset();
    b->compound_.reset();
    // The parts find their next owner: a body further up, or none.
    for (Collider* c : parts)
        if (usable(c)) colliderEnabled(c);
}

void PhysicsWorld::forgetBody(Rigidbody* b) {
    for (Joint* j : gJoints)
        if (j->usesBody(b)) j->destroyConstraint();
    if (gWorld) gWorld->world.removeRigidBody(b->bt());
    eraseValue(gBodies, b);
    b->inWorld_ = false;
}

void PhysicsWorld::forgetCollider(Collider* c) {
    if (c->own_ && gWorld) gWorld->world.removeCollisionObject(c->own_.get());
    eraseValue(gOwn, c);
    c->registered_ = false;
}

void PhysicsWorld::jointEnabled(Joint* j) {
    if (std::find(gJoints.begin(), gJoints.end(), j) == gJoints.end()) gJoints.push_back(j);
    gJointsPending = true;
}

void PhysicsWorld::jointDisabled(Joint* j) {
    j->destroyConstraint();
    eraseValue(gJoints, j);
}

void PhysicsWorld::bodyShapeChanged(Rigidbody* b) {
    for (Joint* j : gJoints)
        if (j->usesBody(b)) j->refreshComFrames();
}

void PhysicsWorld::jointLostConstraint() { gJointsPending = true; }

void PhysicsWorld::createPendingJoints() {
    // Once every joint has its constraint, only losing one (or a new joint) makes work.
    if (!gJointsPending) return;
    gJointsPending = false;
    for (Joint* j : gJoints)
        if (!j->hasConstraint()) {
            j->tryCreateConstraint();
            gJointsPending = gJointsPending || !j->hasConstraint();
        }
}

// The passes over every body are bound by memory, not work: fetch the bodies a few
// places ahead (their per-step fields, up to the triggers), and the Bullet object and
// transform of the next ones.
template <class F> void PhysicsWorld::eachBody(F&& f) {
    const size_t n = gBodies.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) gBodies[i + 4]->prefetchFields();
        if (i + 2 < n) gBodies[i + 2]->prefetch();
        f(gBodies[i]);
    }
}

void PhysicsWorld::syncTransforms() {
    if (!gWorld) return;
    // Only objects moved from outside the physics (or given another layer) since the
    // last sync: the physics' own writes are not listed. They reach Bullet in the order
    // they joined the world, bodies first, as a walk over all of them would: the
    // broadphase and so the simulation depend on that order.
    std::vector<Transform*>& moved = gS.moved;
    std::vector<Rigidbody*>& bodies = gS.syncBodies;
    std::vector<Collider*>& own = gS.syncOwn;
    Transform::takeMoved(moved);
    if (moved.empty()) return;
    for (Transform* t : moved) {
        bool parts = false;
        for (auto& owned : t->gameObject()->components()) {
            Component* c = owned.get();
            if (auto* b = dynamic_cast<Rigidbody*>(c)) {
                parts = true;
                if (b->inWorld_) bodies.push_back(b);
            } else if (auto* col = dynamic_cast<Collider*>(c)) {
                parts = true;
                if (col->own_)
                    own.push_back(col);
                else if (col->body_)
                    bodies.push_back(col->body_);
            }
        }
        if (!parts) t->setWatched(false);
    }
    moved.clear();
    auto inOrder = [](auto& list) {
        std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->worldOrder_ < y->worldOrder_; });
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    inOrder(bodies);
    inOrder(own);
    for (Rigidbody* b : bodies) b->syncFromTransform();
    // A body's sync may have moved a collider onto a body or off it.
    for (Collider* c : own)
        if (c->own_) c->syncOwnObject();
    bodies.clear();
    own.clear();
}

void PhysicsWorld::step() {
    float dt = Time::fixedDeltaTime();
    btDiscreteDynamicsWorld* w = world();
    createPendingJoints();
    syncTransforms();
    eachBody([dt](Rigidbody* b) { b->beforeStep(dt); });
    if (!gJoints.empty()) JointConstraint::setStep(dt);
    w->getSolverInfo().m_numIterations = Physics::solverIterations();
    w->stepSimulation(dt, 0, dt);
    ++gSteps;
    std::vector<Ref<Joint>> broken;
    for (size_t i = 0, n = gJoints.size(); i < n; ++i) {
        if (i + 4 < n) {
            __builtin_prefetch(gJoints[i + 4]);
            __builtin_prefetch(gJoints[i + 4]->prefetchAddress());
        }
        if (i + 2 < n) gJoints[i + 2]->prefetch();
        if (gJoints[i]->afterStep(dt)) broken.emplace_back(gJoints[i]);
    }
    // The bodies' own after-step work (spin cap) rides along with the write-back, one
    // pass over them; joints' projection reads poses only.
    {
        Transform::OwnWrites own;
        eachBody([](Rigidbody* b) { b->writeToTransform(); });
    }
    // Break listeners may destroy other joints.
    for (Ref<Joint>& j : broken)
        if (Joint* live = j.get()) live->breakNow();
    ContactEvents::collect(&gWorld->dispatcher);
    ContactEvents::deliver();
}

void PhysicsWorld::interpolate() {
    if (!gWorld) return;
    float dt = Time::fixedDeltaTime();
    float alpha = dt > 0 ? std::clamp((Time::time() - Time::fixedTime()) / dt, 0.f, 1.f) : 1.f;
    Transform::OwnWrites own;
    for (Rigidbody* b : gBodies) b->interpolate(alpha);
}

void PhysicsWorld::cleanPairs(btCollisionObject* o) {
    if (!gWorld || !o || !o->getBroadphaseHandle()) return;
    gWorld->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &gWorld->dispatcher);
}

void PhysicsWorld::refreshPairs(btCollisionObject* o) {
    if (!gWorld || !o || !o->getBroadphaseHandle()) return;
    gWorld->world.refreshBroadphaseProxy(o);
}

void PhysicsWorld::cleanAllPairs() {
    if (!gWorld) return;
    auto& objects = gWorld->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) cleanPairs(objects[i]);
}

void PhysicsWorld::wakeTouching(btCollisionObject* o) {
    if (!gWorld) return;
    auto& d = gWorld->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (m->getBody0() == o) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
        if (m->getBody1() == o) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
    }
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto& parts = static_cast<Rigidbody*>(o->getUserPointer())->solid_;
    if (parts.size() == 1) return parts[0];
    return index >= 0 && index < int(parts.size()) ? parts[index] : nullptr;
}

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->body_;
    return nullptr;
}

const std::vector<Rigidbody*>& PhysicsWorld::bodies() { return gBodies; }
const std::vector<Joint*>& PhysicsWorld::joints() { return gJoints; }
int PhysicsWorld::stepCount() { return gSteps; }

}  // namespace wc
