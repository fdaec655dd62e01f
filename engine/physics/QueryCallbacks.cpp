/*
 * Turns Bullet's raw ray, sphere sweep and contact reports into lists of colliders. Each query
 * first turns down whole objects in needsCollision, then addSingleResult finds the collider behind
 * a report, applies the full filter and stores it. For rays and sweeps the value returned also
 * tells Bullet how far along the cast it still has to look.
 */
#include "engine/physics/QueryCallbacks.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace wc {

// The range check comes before the shift, since shifting a 32-bit mask by 32 or more is undefined.
// With mask ~(1u << 2), layer 2 gives bit 0 and is refused, while layer 3 gives 1 and passes.
bool QueryFilter::accept(const Collider* c) const {
    if (!c || (c->isTrigger() && !hitTriggers)) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Index -1 names no part, so a body with several solid colliders yields null and passes here; a
// body with one is judged at once.
bool QueryFilter::mayPass(const btCollisionObject* o) const {
    Collider* c = PhysicsWorld::colliderOf(o, -1);
    return !c || accept(c);  // a compound body is judged part by part
}

// Keeps the nearest hit per collider: distances 5, 3, 4 on the same one leave 3.
void HitList::add(const RaycastHit& h) {
    for (RaycastHit& e : hits_)
        if (e.collider == h.collider) {
            if (h.distance < e.distance) e = h;
            return;
        }
    hits_.push_back(h);
}

std::vector<RaycastHit> HitList::sorted() const {
    std::vector<RaycastHit> v = hits_;
    std::sort(v.begin(), v.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances fall back to the id, so the order does not hang on which hit Bullet
        // reported first.
        return a.collider->instanceId() < b.collider->instanceId();
    });
    return v;
}

namespace {
template <class Result> Collider* hitCollider(const btCollisionObject* o, const Result& r) {
    // For a compound body Bullet puts the child's index in m_triangleIndex. Without shape info, -1
    // makes a body of several parts resolve to null, which accept() refuses.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return PhysicsWorld::colliderOf(o, index);
}

Vec3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    Vec3 w = toGlm(inWorld ? n : o->getWorldTransform().getBasis() * n);
    float len = glm::length(w);
    // A zero-length normal becomes straight up instead of dividing by zero.
    return len > 0 ? w / len : Vec3(0, 1, 0);
}
}  // namespace

RayQuery::RayQuery(const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
    : filter_(f), from_(from), to_(to), all_(all) {
    // Bullet's own groups are left wide open; layers and triggers are decided by filter_.
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    // The default caster misses surfaces a few millimetres from the start.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.mayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    Collider* c = hitCollider(r.m_collisionObject, r);
    btVector3 dir = (to_ - from_).normalized();
    // The cast starts kCastBackOff behind the caller's origin, so that length is taken off again:
    // fraction 0.5 of a 10 long segment gives 5 - kCastBackOff.
    float distance = float(r.m_hitFraction * (to_ - from_).length()) - kCastBackOff;
    // accept() must come first, as it refuses the null that containsPoint would be called on.
    // Returning the fraction unchanged keeps colliders further along in reach.
    if (!filter_.accept(c) || distance < -kSurfaceTolerance || c->containsPoint(toGlm(from_ + dir * kCastBackOff)))
        return m_closestHitFraction;
    RaycastHit h;
    h.collider = c;
    h.point = toGlm(from_.lerp(to_, r.m_hitFraction));
    h.normal = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    h.distance = std::max(0.f, distance);
    hits.add(h);
    m_collisionObject = r.m_collisionObject;
    // Shrinking the fraction lets Bullet skip anything farther. With all_ it stays put, so hits
    // beyond this one are still reported.
    if (!all_) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
}

SphereSweepQuery::SphereSweepQuery(const QueryFilter& f, const btVector3& from, const btVector3& to, float radius, bool all)
    : filter_(f), from_(from), to_(to), radius_(radius), all_(all) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
}

bool SphereSweepQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.mayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SphereSweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
    Collider* c = hitCollider(r.m_hitCollisionObject, r);
    if (!filter_.accept(c)) return m_closestHitFraction;
    // A sphere that starts overlapping a collider does not report it.
    btVector3 dir = (to_ - from_).normalized();
    // The sphere's true starting centre, with the back-off undone.
    Vec3 origin = toGlm(from_ + dir * kCastBackOff);
    float distance = float(r.m_hitFraction * (to_ - from_).length()) - kCastBackOff;
    // The 1e-4 slack keeps a sphere that merely touches at the start: with radius 0.5, a closest
    // point 0.5 away is kept, one 0.3 away is dropped as overlapping.
    if (distance < -kSurfaceTolerance || glm::length(c->closestPoint(origin) - origin) < radius_ - 1e-4f)
        return m_closestHitFraction;
    RaycastHit h;
    h.collider = c;
    // Despite its name, Bullet fills this field in world space for convex sweeps, so it needs no
    // transform.
    h.point = toGlm(r.m_hitPointLocal);
    h.normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    h.distance = std::max(0.f, distance);
    hits.add(h);
    if (!all_) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
}

OverlapQuery::OverlapQuery(const QueryFilter& f, const btCollisionObject* probe) : filter_(f), probe_(probe) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
}

bool OverlapQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.mayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar OverlapQuery::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                       const btCollisionObjectWrapper* w1, int, int index1) {
    // Bullet also reports points that are near but still apart; zero or negative distance means
    // touching or overlapping.
    if (cp.getDistance() > 0) return 0;
    // The probe may arrive on either side of the pair, so the other side's wrapper and index have
    // to be picked together.
    bool firstIsProbe = w0->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    Collider* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!c) c = PhysicsWorld::colliderOf(other->getCollisionObject(), firstIsProbe ? index1 : index0);
    // One pair can give several contact points, hence the search before adding.
    if (filter_.accept(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
}

}  // namespace wc
