#include "engine/physics/ContactEvents.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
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

// One touching pair, `a` the collider with the lower id.
struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<RawPoint> points;
};

struct Event {
    Kind kind;
    Pair pair;
    // Only the side that stays gets an exit after its partner went away.
    bool onlyB = false;
};

std::vector<Pair> gPrev, gCur;
std::unordered_map<uint64_t, size_t> gPrevIndex, gCurIndex;
std::vector<Event> gEvents, gPendingExits;

uint64_t keyOf(const Collider* a, const Collider* b) {
    return (uint64_t(uint32_t(a->instanceId())) << 32) | uint32_t(b->instanceId());
}

// What `self` is told about `other`.
Collision recordFor(Collider* self, Collider* other, const std::vector<RawPoint>& pts, bool selfIsA) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    float sign = selfIsA ? 1.f : -1.f;
    for (const RawPoint& p : pts) {
        ContactPoint cp;
        cp.point = (p.onA + p.onB) * 0.5f;
        cp.normal = p.normalTowardA * sign;
        cp.separation = p.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        c.contacts.push_back(cp);
        c.impulse += p.normalTowardA * (p.impulse * sign);
    }
    if (!c.contacts.empty()) {
        Vec3 at = c.contacts[0].point;
        c.relativeVelocity = ContactEvents::velocityBefore(other, at) - ContactEvents::velocityBefore(self, at);
    }
    return c;
}

template <class F> void toSide(Collider* self, F&& call) {
    if (!self || !self->isActiveAndEnabled()) return;
    GameObject* go = self->gameObject();
    Engine::forEachActiveComponent(go, call);
    Rigidbody* body = self->attachedRigidbody();
    if (body && body->gameObject() != go && body->gameObject()->activeInHierarchy())
        Engine::forEachActiveComponent(body->gameObject(), call);
}

void deliverSide(Kind kind, Collider* self, Collider* other, const Pair& p, bool selfIsA) {
    if (!self || !other) return;
    if (p.trigger) {
        toSide(self, [&](Component* c) {
            if (kind == Kind::Enter) c->onTriggerEnter(other);
            else if (kind == Kind::Stay) c->onTriggerStay(other);
            else c->onTriggerExit(other);
        });
        return;
    }
    Collision rec = recordFor(self, other, p.points, selfIsA);
    toSide(self, [&](Component* c) {
        if (kind == Kind::Enter) c->onContactEnter(rec);
        else if (kind == Kind::Stay) c->onContactStay(rec);
        else c->onContactExit(rec);
    });
}

void deliverEvent(const Event& e) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!e.onlyB) deliverSide(e.kind, a, b, e.pair, true);
    // A handler of `a` may have destroyed `b` (or `a`): look again.
    a = e.pair.a.get();
    b = e.pair.b.get();
    deliverSide(e.kind, b, a, e.pair, false);
}

}  // namespace

Vec3 ContactEvents::velocityBefore(const Collider* c, const Vec3& p) {
    Rigidbody* b = c->attachedRigidbody();
    if (!b) return Vec3(0);
    return b->preLin_ + glm::cross(b->preAng_, p - b->preCom_);
}

void ContactEvents::collect(btDispatcher* d) {
    gCur.clear();
    gCurIndex.clear();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = PhysicsWorld::colliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = PhysicsWorld::colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = c0->instanceId() > c1->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            uint64_t key = keyOf(a, b);
            auto [it, fresh] = gCurIndex.try_emplace(key, gCur.size());
            if (fresh) {
                Pair p;
                p.key = key;
                p.a.reset(a);
                p.b.reset(b);
                p.trigger = a->isTrigger() || b->isTrigger();
                gCur.push_back(std::move(p));
            }
            Pair& p = gCur[it->second];
            if (p.trigger) continue;
            RawPoint r;
            Vec3 onA = toGlm(pt.getPositionWorldOnA()), onB = toGlm(pt.getPositionWorldOnB());
            Vec3 normal = toGlm(pt.m_normalWorldOnB);  // from body1 toward body0
            r.onA = swap ? onB : onA;
            r.onB = swap ? onA : onB;
            r.normalTowardA = swap ? -normal : normal;
            r.distance = float(pt.getDistance());
            r.impulse = float(pt.getAppliedImpulse());
            p.points.push_back(r);
        }
    }
    gEvents.clear();
    for (Pair& p : gCur) gEvents.push_back({gPrevIndex.count(p.key) ? Kind::Stay : Kind::Enter, p, false});
    for (Pair& p : gPrev)
        if (!gCurIndex.count(p.key)) {
            gEvents.push_back({Kind::Exit, p, false});
            gEvents.back().pair.points.clear();
        }
    gPrev.swap(gCur);
    gPrevIndex.swap(gCurIndex);
}

void ContactEvents::deliver() {
    std::vector<Event> events;
    events.swap(gEvents);
    for (const Event& e : events) deliverEvent(e);
    // Exits of partners removed before or during this delivery.
    for (int guard = 0; guard < 8 && !gPendingExits.empty(); ++guard) {
        std::vector<Event> exits;
        exits.swap(gPendingExits);
        for (const Event& e : exits) deliverEvent(e);
    }
}

void ContactEvents::colliderRemoved(Collider* c) {
    if (gPrev.empty()) return;
    bool any = false;
    for (const Pair& p : gPrev) {
        bool isA = p.a.get() == c, isB = p.b.get() == c;
        if (!isA && !isB) continue;
        any = true;
        Event e{Kind::Exit, p, true};
        e.pair.points.clear();
        // The side left standing is delivered as `b`.
        if (isB) std::swap(e.pair.a, e.pair.b);
        gPendingExits.push_back(std::move(e));
    }
    if (!any) return;
    std::vector<Pair> kept;
    gPrevIndex.clear();
    for (Pair& p : gPrev) {
        if (p.a.get() == c || p.b.get() == c) continue;
        gPrevIndex[p.key] = kept.size();
        kept.push_back(std::move(p));
    }
    gPrev.swap(kept);
}

void ContactEvents::reset() {
    gPrev.clear();
    gCur.clear();
    gPrevIndex.clear();
    gCurIndex.clear();
    gEvents.clear();
    gPendingExits.clear();
}

int ContactEvents::touchingPairs() { return int(gPrev.size()); }

}  // namespace wc
