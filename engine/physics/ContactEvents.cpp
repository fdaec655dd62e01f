#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <typeinfo>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace wc {
namespace {

enum class Kind { Enter, Stay, Exit };

struct RawPoint {
    Vec3 onA, onB, normalTowardA;  // normal points from b toward a
    float distance;
    float impulse;
};

// One touching pair, `a` the collider with the lower id. Raw pointers are safe: a
// collider leaving the world marks its pairs gone first.
struct Pair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool gone = false;
    size_t first = 0, count = 0;  // its points
};

// An exit outlives its pair, so it holds references.
struct Exit {
    Ref<Collider> a, b;
    bool trigger = false;
    bool onlyB = false;  // `a` left the world and hears nothing
};

struct Entry {
    Collider* a;
    Collider* b;
    RawPoint point;
    bool hasPoint;  // false: a touching pair nobody hears
};

// What the sort moves: the entry's key and its place in collection order, which breaks ties.
struct Order {
    uint64_t key;
    uint32_t entry;
};

// Both lists sorted by key: enter, stay and exit come out in a stable order.
std::vector<Pair> gPrev, gCur;
std::vector<RawPoint> gPrevPoints, gCurPoints;
std::vector<Entry> gEntries;
std::vector<Order> gOrder;

// A manifold with points, and the colliders of its two objects when each is whole.
struct Touching {
    btPersistentManifold* m;
    const btCollisionObject *o0, *o1;
    Collider *w0, *w1;
};
std::vector<Touching> gTouching;
std::vector<Order> gOrderScratch;

// Sorted by key, ties in collection order: a stable radix sort over the key's bytes
// (the entries arrive in collection order), skipping bytes all keys share. Ids are small,
// so most of the eight passes drop out; a comparison sort of a thousand pairs each step
// spends its time in mispredicted branches.
void sortByKey(std::vector<Order>& v, std::vector<Order>& scratch) {
    scratch.resize(v.size());
    for (int shift = 0; shift < 64; shift += 8) {
        size_t count[256] = {};
        for (const Order& o : v) ++count[(o.key >> shift) & 0xff];
        if (count[(v.empty() ? 0 : v[0].key >> shift) & 0xff] == v.size()) continue;
        size_t at = 0;
        for (size_t& c : count) {
            size_t n = c;
            c = at;
            at += n;
        }
        for (const Order& o : v) scratch[count[(o.key >> shift) & 0xff]++] = o;
        v.swap(scratch);
    }
}
std::vector<Exit> gExits, gPendingExits;
std::vector<Kind> gKinds;

uint64_t keyOf(const Collider* a, const Collider* b) {
    return (uint64_t(uint32_t(a->instanceId())) << 32) | uint32_t(b->instanceId());
}

// Physics parts themselves never handle contacts. Asked for every component near a
// contact each step, so the answer is kept per type (comparing type names is slow).
bool isPhysicsPart(const Component* c) {
    static const std::type_info* const kParts[] = {
        &typeid(Rigidbody),      &typeid(BoxCollider), &typeid(SphereCollider), &typeid(CapsuleCollider),
        &typeid(MeshCollider),   &typeid(CharacterController), &typeid(FixedJoint), &typeid(HingeJoint),
        &typeid(CharacterJoint), &typeid(ConfigurableJoint)};
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info& t = typeid(*c);
    for (auto& [type, part] : known)
        if (type == &t) return part;
    bool part = false;
    for (const std::type_info* p : kParts) part = part || *p == t;
    known.emplace_back(&t, part);
    return part;
}

bool listensOn(const GameObject* go) {
    for (auto& c : go->components()) {
        Component* p = c.get();
        if (p != go->transform() && p->isActiveAndEnabled() && !isPhysicsPart(p)) return true;
    }
    return false;
}

GameObject* bodyObjectOf(Collider* c) {
    Rigidbody* b = c->attachedRigidbody();
    return b && b->gameObject() != c->gameObject() ? b->gameObject() : nullptr;
}

template <class F> void toSide(Collider* self, F&& call) {
    GameObject* go = self->gameObject();
    if (listensOn(go)) Engine::forEachActiveComponent(go, call);
    GameObject* bodyGo = bodyObjectOf(self);
    if (bodyGo && bodyGo->activeInHierarchy() && listensOn(bodyGo)) Engine::forEachActiveComponent(bodyGo, call);
}

}  // namespace

namespace {
bool partsOnly(const GameObject* go) {
    for (auto& c : go->components())
        if (c.get() != go->transform() && !isPhysicsPart(c.get())) return false;
    return true;
}
}  // namespace

bool ContactEvents::listens(Collider* c) {
    if (c->listenStep_ != PhysicsWorld::stepCount()) {
        c->listenStep_ = PhysicsWorld::stepCount();
        // Debris and ragdoll parts: only physics parts, and no component came or went
        // anywhere since, nor did it change bodies.
        if (c->partsOnly_ && c->partsOnlyAt_ == GameObject::componentChanges() && c->partsOnlyBody_ == c->body_) {
            c->listens_ = false;
            return false;
        }
        const GameObject* go = c->gameObject();
        GameObject* bodyGo = bodyObjectOf(c);
        c->partsOnly_ = partsOnly(go) && (!bodyGo || partsOnly(bodyGo));
        c->partsOnlyAt_ = GameObject::componentChanges();
        c->partsOnlyBody_ = c->body_;
        c->listens_ = !c->partsOnly_ && (listensOn(go) || (bodyGo && listensOn(bodyGo)));
    }
    return c->listens_;
}

Vec3 ContactEvents::velocityBefore(const Collider* c, const Vec3& p) {
    Rigidbody* b = c->attachedRigidbody();
    if (!b) return Vec3(0);
    return b->preLin_ + glm::cross(b->preAng_, p - b->preCom_);
}

namespace {

// What `self` is told about `other`.
Collision recordFor(Collider* self, Collider* other, const RawPoint* pts, size_t n, bool selfIsA) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    float sign = selfIsA ? 1.f : -1.f;
    for (size_t i = 0; i < n; ++i) {
        const RawPoint& p = pts[i];
        c.contacts.push_back({(p.onA + p.onB) * 0.5f, p.normalTowardA * sign, p.distance, self, other});
        c.impulse += p.normalTowardA * (p.impulse * sign);
    }
    if (!c.contacts.empty()) {
        Vec3 at = c.contacts[0].point;
        c.relativeVelocity = ContactEvents::velocityBefore(other, at) - ContactEvents::velocityBefore(self, at);
    }
    return c;
}

void deliverSide(Kind kind, Collider* self, Collider* other, bool trigger, const RawPoint* pts, size_t n, bool selfIsA) {
    if (!self || !other || !self->isActiveAndEnabled() || !ContactEvents::listens(self)) return;
    if (trigger) {
        toSide(self, [&](Component* c) {
            if (kind == Kind::Enter) c->onTriggerEnter(other);
            else if (kind == Kind::Stay) c->onTriggerStay(other);
            else c->onTriggerExit(other);
        });
        return;
    }
    Collision rec = recordFor(self, other, pts, n, selfIsA);
    toSide(self, [&](Component* c) {
        if (kind == Kind::Enter) c->onContactEnter(rec);
        else if (kind == Kind::Stay) c->onContactStay(rec);
        else c->onContactExit(rec);
    });
}

void deliverExit(const Exit& e) {
    if (!e.onlyB) deliverSide(Kind::Exit, e.a.get(), e.b.get(), e.trigger, nullptr, 0, true);
    deliverSide(Kind::Exit, e.b.get(), e.a.get(), e.trigger, nullptr, 0, false);
}

}  // namespace

namespace {

void addPoint(Collider* c0, Collider* c1, const btManifoldPoint* pt) {
    bool swap = c0->instanceId() > c1->instanceId();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    gOrder.push_back({keyOf(a, b), uint32_t(gEntries.size())});
    Entry e{a, b, {}, pt != nullptr};
    if (pt) {
        Vec3 onA = toGlm(pt->getPositionWorldOnA()), onB = toGlm(pt->getPositionWorldOnB());
        Vec3 normal = toGlm(pt->m_normalWorldOnB);  // from body1 toward body0
        e.point = {swap ? onB : onA, swap ? onA : onB, swap ? -normal : normal, float(pt->getDistance()),
                   float(pt->getAppliedImpulse())};
    }
    gEntries.push_back(e);
}

}  // namespace

void ContactEvents::collect(btDispatcher* d) {
    gEntries.clear();
    gOrder.clear();
    // In passes, each of loads that do not wait on one another: the manifolds, Bullet's
    // objects and shapes, and the colliders lie all over memory, and a pass that follows
    // one manifold's chain at a time waits on each link in turn.
    gTouching.clear();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0) gTouching.push_back({m, m->getBody0(), m->getBody1(), nullptr, nullptr});
    }
    for (Touching& t : gTouching) {
        // Whole objects on both sides: one pair for the manifold, and its points only
        // when someone hears them (most ragdoll and debris contacts have no listener).
        // (A compound body has no collider for index -1.)
        t.w0 = CollisionFilter::singleCollider(t.o0);
        t.w1 = CollisionFilter::singleCollider(t.o1);
        if (!t.w0) t.w0 = PhysicsWorld::colliderOf(t.o0, -1);
        if (!t.w1) t.w1 = PhysicsWorld::colliderOf(t.o1, -1);
        for (const Collider* w : {t.w0, t.w1})
            if (w) {
                __builtin_prefetch(w);
                __builtin_prefetch(reinterpret_cast<const char*>(w) + 64);
            }
    }
    for (const Touching& t : gTouching) {
        btPersistentManifold* m = t.m;
        const int n = m->getNumContacts();
        Collider* w0 = t.w0;
        Collider* w1 = t.w1;
        if (w0 && w1) {
            if (w0 == w1) continue;
            bool heard = !w0->isTrigger() && !w1->isTrigger() && (listens(w0) || listens(w1));
            if (!heard) {
                addPoint(w0, w1, nullptr);
                continue;
            }
            for (int k = 0; k < n; ++k) addPoint(w0, w1, &m->getContactPoint(k));
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = PhysicsWorld::colliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = PhysicsWorld::colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            addPoint(c0, c1, &pt);
        }
    }
    // A stable order; the entries stay put.
    sortByKey(gOrder, gOrderScratch);
    gCur.clear();
    gCurPoints.clear();
    for (const Order& o : gOrder) {
        const Entry& e = gEntries[o.entry];
        if (gCur.empty() || gCur.back().key != o.key) {
            Pair p;
            p.key = o.key;
            p.a = e.a;
            p.b = e.b;
            p.trigger = e.a->isTrigger() || e.b->isTrigger();
            p.first = gCurPoints.size();
            gCur.push_back(p);
        }
        if (gCur.back().trigger || !e.hasPoint) continue;
        gCurPoints.push_back(e.point);
        ++gCur.back().count;
    }
    // Walk both sorted lists together.
    gKinds.assign(gCur.size(), Kind::Enter);
    gExits.clear();
    size_t i = 0;
    for (size_t j = 0; j < gCur.size(); ++j) {
        for (; i < gPrev.size() && gPrev[i].key < gCur[j].key; ++i)
            if (!gPrev[i].gone) gExits.push_back({gPrev[i].a, gPrev[i].b, gPrev[i].trigger, false});
        if (i < gPrev.size() && gPrev[i].key == gCur[j].key) {
            if (!gPrev[i].gone) gKinds[j] = Kind::Stay;
            ++i;
        }
    }
    for (; i < gPrev.size(); ++i)
        if (!gPrev[i].gone) gExits.push_back({gPrev[i].a, gPrev[i].b, gPrev[i].trigger, false});
    gPrev.swap(gCur);
    gPrevPoints.swap(gCurPoints);
}

void ContactEvents::deliver() {
    // Taken out while handlers run (they may remove colliders), given back afterwards so
    // their storage serves the next step.
    std::vector<Kind> kinds;
    kinds.swap(gKinds);
    std::vector<Exit> exits;
    exits.swap(gExits);
    for (size_t i = 0; i < kinds.size() && i < gPrev.size(); ++i) {
        const Pair& p = gPrev[i];
        const RawPoint* pts = p.count ? &gPrevPoints[p.first] : nullptr;
        if (!p.gone) deliverSide(kinds[i], p.a, p.b, p.trigger, pts, p.count, true);
        // A handler of `a` may have taken `a` or `b` out of the world.
        if (!gPrev[i].gone) deliverSide(kinds[i], p.b, p.a, p.trigger, pts, p.count, false);
    }
    for (const Exit& e : exits) deliverExit(e);
    // Exits of partners removed before or during this delivery.
    for (int guard = 0; guard < 8 && !gPendingExits.empty(); ++guard) {
        exits.clear();
        exits.swap(gPendingExits);
        for (const Exit& e : exits) deliverExit(e);
    }
    kinds.clear();
    exits.clear();
    if (gKinds.empty()) gKinds.swap(kinds);
    if (gExits.empty()) gExits.swap(exits);
}

void ContactEvents::colliderRemoved(Collider* c) {
    for (Pair& p : gPrev) {
        bool isA = p.a == c, isB = p.b == c;
        if (p.gone || (!isA && !isB)) continue;
        p.gone = true;
        // The side left standing is delivered as `b`.
        gPendingExits.push_back({isA ? p.a : p.b, isA ? p.b : p.a, p.trigger, true});
    }
}

void ContactEvents::reset() {
    gPrev.clear();
    gCur.clear();
    gPrevPoints.clear();
    gCurPoints.clear();
    gEntries.clear();
    gOrder.clear();
    gOrderScratch.clear();
    gTouching.clear();
    gExits.clear();
    gPendingExits.clear();
    gKinds.clear();
}

int ContactEvents::touchingPairs() {
    int n = 0;
    for (const Pair& p : gPrev) n += !p.gone;
    return n;
}

}  // namespace wc
