/*
 * Moves a capsule through the physics world by sweeping it and sliding along what it hits. move()
 * repeats sweep() from the position reached so far, shortening and redirecting the remaining
 * displacement after each hit. The Sweep callback picks the nearest collider that counts as solid
 * for this controller. At the end the transform and the collision object are updated together, and
 * flags, velocity and grounded state are kept for the getters.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace wc {

namespace {
// Most sweeps in one move; displacement still left after the last is dropped.
constexpr int kSlides = 4;

// Nearest solid collider that this controller's layer collides with.
struct Sweep final : btCollisionWorld::ConvexResultCallback {
    const Collider* self;
    btVector3 normal{0, 1, 0};
    Sweep(const Collider* s) : self(s) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Collider* c = PhysicsWorld::colliderOf(o, -1);
        // No triangle is known yet, so an object without a collider at index -1 is let through and
        // decided in addSingleResult().
        return !c || (c != self && !c->isTrigger());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, index);
        // Returning the old fraction leaves the search range as it was, so an ignored collider
        // doesn't hide a solid one behind it.
        if (!c || c == self || c->isTrigger() || !CollisionFilter::collidersMayTouch(self, c)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // Bullet may report the normal in the hit object's space; the object's basis turns it to
        // world space.
        normal = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};
}  // namespace

CharacterController::CharacterController() {
    radius_ = 0.5f;
    height_ = 2.f;
    direction_ = 1;
}

void CharacterController::registerType() {
    TypeRegistry::add<CharacterController>("CharacterController")
        .base<Collider>()
        .field("radius", &CharacterController::radius_)
        .field("height", &CharacterController::height_)
        .field("slopeLimit", &CharacterController::slopeLimit_)
        .field("skinWidth", &CharacterController::skinWidth_)
        .field("minMoveDistance", &CharacterController::minMoveDistance_);
}

bool CharacterController::sweep(const Vec3& from, const Vec3& dir, float distance, Vec3& normal, float& hitDistance) const {
    const btCollisionShape* s = shape();
    if (!s || !s->isConvex() || distance <= 0) return false;
    Quat rot = worldRotation();
    btTransform a = toBt(from, rot), b = toBt(from + dir * distance, rot);
    Sweep cb(this);
    PhysicsWorld::world()->convexSweepTest(static_cast<const btConvexShape*>(s), a, b, cb);
    // The fraction starts at 1 and drops on an accepted hit, so 1 means the way is free.
    if (cb.m_closestHitFraction >= 1) return false;
    hitDistance = float(cb.m_closestHitFraction) * distance;
    Vec3 n = toGlm(cb.normal);
    // A zero normal can't be normalized; facing back along the motion is used instead.
    normal = glm::length(n) > 0 ? glm::normalize(n) : -dir;
    return true;
}

CollisionFlags CharacterController::move(const Vec3& displacement) {
    flags_ = CollisionFlags::None;
    if (!isActiveAndEnabled() || !shape()) {
        Log::warn("CharacterController " + name() + ": move on an inactive controller is ignored");
        return flags_;
    }
    if (glm::length(displacement) < minMoveDistance_) return flags_;
    PhysicsWorld::syncTransforms();
    float groundCos = std::cos(glm::radians(slopeLimit_));
    Vec3 start = worldCenter(), pos = start, remaining = displacement;
    for (int i = 0; i < kSlides; ++i) {
        float len = glm::length(remaining);
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len, n;
        float hit = 0;
        // Looks skinWidth further than the step, so a surface just beyond its end is noticed too.
        if (!sweep(pos, dir, len + skinWidth_, n, hit)) {
            pos += remaining;
            break;
        }
        // Stops skinWidth short of the hit: with a skin of 0.08, a hit at 0.5 allows 0.42. A hit
        // nearer than the skin gives 0 rather than a step back.
        float travel = std::clamp(hit - skinWidth_, 0.f, len);
        pos += dir * travel;
        // The normal's y is the cosine of the slope: at a limit of 45 degrees (0.707), a 30 degree
        // slope (0.866) is ground.
        if (n.y >= groundCos)
            flags_ = flags_ | CollisionFlags::Below;
        else if (n.y < -0.5f)
            flags_ = flags_ | CollisionFlags::Above;
        else
            flags_ = flags_ | CollisionFlags::Sides;
        remaining -= dir * travel;
        // Takes out the part along the normal: (1, -1, 0) left over on a floor with normal (0, 1,
        // 0) becomes (1, 0, 0).
        remaining -= n * glm::dot(remaining, n);  // slide along the surface
    }
    // pos is the capsule's centre, which may be offset from the transform, so the difference is
    // applied.
    transform()->setPosition(transform()->position() + (pos - start));
    // Moves the collision object now, so later queries and moves meet the controller at its new
    // place.
    syncOwnObject();
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
    grounded_ = hasFlag(flags_, CollisionFlags::Below);
    return flags_;
}

}  // namespace wc
