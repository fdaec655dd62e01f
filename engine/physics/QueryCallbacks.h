#pragma once
// Physics-internal: Bullet callbacks behind the Physics queries. Each sets its own
// filter group (Bullet's default group is filtered out by custom masks) and filters by
// collider: layer mask, triggers, and colliders the query starts inside.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/RaycastHit.h"

namespace wc {

class Collider;

struct QueryFilter {
    uint32_t mask = 0xFFFFFFFFu;
    bool hitTriggers = false;
    bool accept(const Collider* c) const;
    bool mayPass(const btCollisionObject* o) const;
};

// Hits sorted by distance, one per collider (the nearest).
class HitList {
public:
    void add(const RaycastHit& h);
    std::vector<RaycastHit> sorted() const;
    bool empty() const { return hits_.empty(); }

private:
    std::vector<RaycastHit> hits_;
};

// Casts start this far behind their origin, so a cast that starts on a surface still
// meets it; hits behind the origin are dropped.
inline constexpr float kCastBackOff = 1e-2f;
// Hits this close behind the origin count as on it.
inline constexpr float kSurfaceTolerance = 1e-4f;

class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    // `from` and `to` include the back-off.
    RayQuery(const QueryFilter& f, const btVector3& from, const btVector3& to, bool all);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
    HitList hits;

private:
    QueryFilter filter_;
    btVector3 from_, to_;
    bool all_;
};

class SphereSweepQuery final : public btCollisionWorld::ConvexResultCallback {
public:
    SphereSweepQuery(const QueryFilter& f, const btVector3& from, const btVector3& to, float radius, bool all);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
    HitList hits;

private:
    QueryFilter filter_;
    btVector3 from_, to_;
    float radius_;
    bool all_;
};

class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const QueryFilter& f, const btCollisionObject* probe);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override;
    std::vector<Collider*> found;

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
};

}  // namespace wc
