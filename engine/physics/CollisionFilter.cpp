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

// Bits of the second user index; the layer sits above them, the ignore group of a
// one-collider object in the third user index.
enum : int {
    kKnown = 1 << 0,
    kNoParts = 1 << 1,    // a body without solid colliders
    kMoving = 1 << 2,     // a body, or a collider that moves itself
    kOnBody = 1 << 3,     // an own object of a body's part (a trigger on a body)
    kTrigger = 1 << 4,
    kDynamic = 1 << 5,    // a body that is not kinematic
    kNoDetect = 1 << 6,   // a body that touches nothing
    kSingle = 1 << 7,     // exactly one collider: layer and group below apply
};
constexpr int kLayerShift = 8;
constexpr int kNoLayer = 0xff;  // out of range: collides with everything

int packedLayer(int layer) { return (layer >= 0 && layer < 32 ? layer : kNoLayer) << kLayerShift; }
int layerOf(int facts) { return (facts >> kLayerShift) & 0xff; }

// One side of a pair: its own collider (static, trigger or controller) or its body.
struct Side {
    const Collider* own = nullptr;
    const Rigidbody* body = nullptr;
};

}  // namespace

void CollisionFilter::storeFacts(const Collider* c) {
    btCollisionObject* o = c->own_.get();
    if (!o) return;
    int f = kKnown | kSingle | packedLayer(c->layer_);
    if (c->movesItself()) f |= kMoving;
    if (c->body_) f |= kOnBody | kMoving;
    if (c->isTrigger_) f |= kTrigger;
    o->setUserIndex2(f);
    o->setUserIndex3(c->ignoreGroup_);
}

void CollisionFilter::storeFacts(const Rigidbody* b) {
    btCollisionObject* o = b->bt_.get();
    if (!o) return;
    int f = kKnown | kMoving;
    if (b->solid_.empty()) f |= kNoParts;
    if (!b->isKinematic_) f |= kDynamic;
    if (!b->detectCollisions_) f |= kNoDetect;
    int group = 0;
    if (b->solid_.size() == 1) {
        f |= kSingle | packedLayer(b->solid_[0]->layer_);
        group = b->solid_[0]->ignoreGroup_;
    }
    o->setUserIndex2(f);
    o->setUserIndex3(group);
}

Collider* CollisionFilter::singleCollider(const btCollisionObject* o) {
    int f = o->getUserIndex2();
    if (f < 0 || !(f & kKnown) || !(f & kSingle)) return nullptr;
    return static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
}

int CollisionFilter::groupOf(const btCollisionObject* o) {
    int f = o->getUserIndex2();
    return f >= 0 && (f & kSingle) ? o->getUserIndex3() : 0;
}

bool CollisionFilter::needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (!o0->isActive() && !o1->isActive()) return false;
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return false;  // joined bodies
    const int f0 = o0->getUserIndex2(), f1 = o1->getUserIndex2();
    // Objects not of the engine, or a trigger riding a body (which may meet its own
    // body): the engine objects answer.
    if (f0 < 0 || f1 < 0 || !(f0 & f1 & kKnown) || ((f0 | f1) & kOnBody)) return slowNeedsCollision(o0, o1);
    if ((f0 | f1) & (kNoParts | kNoDetect)) return false;
    if (!((f0 | f1) & kMoving)) return false;
    // Solid contacts need a dynamic body: kinematic-static and kinematic-kinematic
    // pairs pass through each other silently.
    if (!((f0 | f1) & kTrigger) && !((f0 | f1) & kDynamic)) return false;
    if (!(f0 & f1 & kSingle)) return true;
    int g0 = o0->getUserIndex3();
    if (g0 != 0 && g0 == o1->getUserIndex3()) return false;
    if (!LayerCollisionMatrix::collides(layerOf(f0), layerOf(f1))) return false;
    return gIgnored.empty() || !gIgnored.count(pairKey(PhysicsWorld::colliderOf(o0, -1), PhysicsWorld::colliderOf(o1, -1)));
}

bool CollisionFilter::slowNeedsCollision(const btCollisionObject* o0, const btCollisionObject* o1) {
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
