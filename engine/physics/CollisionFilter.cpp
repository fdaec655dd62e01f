#include "engine/physics/CollisionFilter.h"

#include <unordered_set>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace wc {
namespace {

std::unordered_set<uint64_t> gIgnored;

uint64_t pairKey(const Collider* a, const Collider* b) {
    uint32_t x = uint32_t(a->instanceId()), y = uint32_t(b->instanceId());
    if (x > y) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}

bool childPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const Collider*>(s0->getUserPointer());
    auto* b = static_cast<const Collider*>(s1->getUserPointer());
    return !a || !b || CollisionFilter::collidersMayTouch(a, b);
}

}  // namespace

CollisionFilter::CollisionFilter(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

namespace {
// One side of a pair: its own collider (static, trigger or controller) or its body.
struct Side {
    const Collider* own = nullptr;
    const Rigidbody* body = nullptr;
};
}  // namespace

bool CollisionFilter::needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (!o0->isActive() && !o1->isActive()) return false;
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return false;  // joined bodies
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == PhysicsWorld::kColliderObject) {
            s.own = static_cast<const Collider*>(o->getUserPointer());
            s.body = s.own->body_;
        } else if (o->getUserIndex() == PhysicsWorld::kBodyObject) {
            s.body = static_cast<const Rigidbody*>(o->getUserPointer());
        }
        return s;
    };
    const Side s0 = side(o0), s1 = side(o1);
    if ((!s0.own && (!s0.body || s0.body->solid_.empty())) || (!s1.own && (!s1.body || s1.body->solid_.empty())))
        return false;
    bool moving0 = s0.body || s0.own->movesItself();
    bool moving1 = s1.body || s1.own->movesItself();
    if (!moving0 && !moving1) return false;
    if (s0.body && s0.body == s1.body) return false;
    if ((s0.body && !s0.body->detectCollisions_) || (s1.body && !s1.body->detectCollisions_)) return false;
    bool trig0 = s0.own && s0.own->isTrigger_;
    bool trig1 = s1.own && s1.own->isTrigger_;
    if (!trig0 && !trig1) {
        // Solid contacts need a dynamic body: kinematic-static and kinematic-kinematic
        // pairs pass through each other silently.
        bool dyn0 = !s0.own && !s0.body->isKinematic_;
        bool dyn1 = !s1.own && !s1.body->isKinematic_;
        if (!dyn0 && !dyn1) return false;
    }
    const Collider* c0 = s0.own ? s0.own : s0.body->solid_.size() == 1 ? s0.body->solid_[0] : nullptr;
    const Collider* c1 = s1.own ? s1.own : s1.body->solid_.size() == 1 ? s1.body->solid_[0] : nullptr;
    if (c0 && c1) return collidersMayTouch(c0, c1);
    return true;
}

bool CollisionFilter::collidersMayTouch(const Collider* a, const Collider* b) {
    if (a->ignoreGroup_ != 0 && a->ignoreGroup_ == b->ignoreGroup_) return false;
    if (!LayerCollisionMatrix::collides(a->layer_, b->layer_)) return false;
    return gIgnored.empty() || !gIgnored.count(pairKey(a, b));
}

void CollisionFilter::setIgnored(const Collider* a, const Collider* b, bool ignore) {
    if (ignore)
        gIgnored.insert(pairKey(a, b));
    else
        gIgnored.erase(pairKey(a, b));
}

bool CollisionFilter::ignored(const Collider* a, const Collider* b) { return gIgnored.count(pairKey(a, b)) != 0; }

void CollisionFilter::forget(const Collider* c) {
    if (gIgnored.empty()) return;
    uint32_t id = uint32_t(c->instanceId());
    for (auto it = gIgnored.begin(); it != gIgnored.end();) {
        if (uint32_t(*it >> 32) == id || uint32_t(*it) == id)
            it = gIgnored.erase(it);
        else
            ++it;
    }
}

void CollisionFilter::reset() { gIgnored.clear(); }

void CollisionFilter::installShapeCallbacks() {
    gCompoundChildShapePairCallback = childPair;
    gCompoundCompoundChildShapePairCallback = childPair;
}

}  // namespace wc
