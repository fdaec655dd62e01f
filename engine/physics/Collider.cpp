/*
 * Keeps a collider's shape and its place in the physics world in step with its component data and
 * transform. A solid collider under a Rigidbody lends its shape to that body, while others get a
 * collision object of their own. Setters go through shapeChanged() or reregister(), and
 * syncOwnObject() carries over later transform, scale and layer changes. Subclasses supply the
 * geometry in local space with the scale already applied; the queries at the end convert points to
 * that space and back.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"
#include "engine/physics/Rigidbody.h"

namespace wc {

namespace {
// Deeper than this below the surface counts as inside; points on the surface do not,
// so a ray cast from a standing foot still sees the ground it stands on.
constexpr float kInsideTolerance = 1e-4f;
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    if (registered_) PhysicsWorld::forgetCollider(this);
}

void Collider::registerBase() {
    TypeRegistry::add<Collider>("Collider").field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}

void Collider::onEnable() { PhysicsWorld::colliderEnabled(this); }
void Collider::onDisable() { PhysicsWorld::colliderDisabled(this); }

// The flag is written into the own object when that is created, and it also decides whether the
// shape belongs to the body, so the collider is registered afresh.
void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    reregister();
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    if (!registered_) return;
    if (body_ && !isTrigger_) {
        body_->rebuildShape();
        return;
    }
    // Makes the stored version differ from the transform's, so syncOwnObject() doesn't return
    // early although the transform itself has not changed.
    lastVersion_ = ~0u;  // the next sync moves the own object
    transform()->listMoved();
}

void Collider::setIgnoreGroup(int group) {
    if (ignoreGroup_ == group) return;
    ignoreGroup_ = group;
    if (!registered_) return;
    // The filter facts are kept per Bullet object: on the collider's own one if it has that,
    // otherwise on the body it is part of.
    if (own_)
        CollisionFilter::storeFacts(this);
    else if (body_)
        CollisionFilter::storeFacts(body_);
    PhysicsWorld::refreshPairs(btObject());
}

void Collider::reregister() {
    if (!registered_) return;
    PhysicsWorld::colliderDisabled(this);
    PhysicsWorld::colliderEnabled(this);
}

void Collider::shapeChanged() {
    if (!registered_) {
        // Data that could not make a shape before may do now.
        if (isActiveAndEnabled()) PhysicsWorld::colliderEnabled(this);
        return;
    }
    // A failed build leaves the previous shape_ in place, and the collider is then taken out of
    // the world.
    if (!buildShape()) {
        PhysicsWorld::colliderDisabled(this);
        return;
    }
    if (body_ && !isTrigger_) {
        body_->rebuildShape();
    } else if (own_) {
        // Done before the swap, because cached contact data in the pairs was made for the old
        // shape.
        PhysicsWorld::cleanPairs(own_.get());
        own_->setCollisionShape(shape_.get());
        if (PhysicsWorld::exists()) PhysicsWorld::world()->updateSingleAabb(own_.get());
    }
    // The old shape may be freed only now that the body or own object points to the new one.
    retired_.reset();
}

bool Collider::buildShape() {
    Vec3 s = worldScale();
    auto shape = makeShape(s);
    if (!shape) return false;
    // Lets code that holds just the Bullet shape find its collider.
    shape->setUserPointer(this);
    // Bullet still has a raw pointer to this shape, so it is parked here instead of being
    // destroyed.
    retired_ = std::move(shape_);
    shape_ = std::move(shape);
    shapeScale_ = s;
    return true;
}

btCollisionObject* Collider::btObject() const {
    if (own_) return own_.get();
    return body_ ? static_cast<btCollisionObject*>(body_->bt()) : nullptr;
}

void Collider::createOwnObject() {
    own_ = std::make_unique<btCollisionObject>();
    own_->setCollisionShape(shape_.get());
    own_->setUserPointer(this);
    own_->setUserIndex(PhysicsWorld::kColliderObject);
    // Under a body it follows that body's motion, and a controller moves itself, so both are
    // kinematic; the rest are static.
    kinematicObject_ = body_ != nullptr || movesItself();
    int flags = isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= kinematicObject_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    own_->setCollisionFlags(flags);
    // Records what the object is created with, so the first sync doesn't take it for a move.
    lastPos_ = worldCenter();
    lastRot_ = worldRotation();
    lastVersion_ = transform()->version();
    layer_ = gameObject()->layer();
    own_->setWorldTransform(toBt(lastPos_, lastRot_));
    own_->setInterpolationWorldTransform(own_->getWorldTransform());
    // Must come before the object is added to the world, where its pairs begin to be filtered.
    CollisionFilter::storeFacts(this);
    int group = kinematicObject_ ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    // Static objects skip each other. Kinematic ones are in the default group, so they can still
    // pair with static ones.
    int mask = kinematicObject_ ? btBroadphaseProxy::AllFilter
                                : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    PhysicsWorld::world()->addCollisionObject(own_.get(), group, mask);
    // Kinematic objects must stay awake to act on what they touch; static ones start asleep.
    own_->forceActivationState(kinematicObject_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Collider::destroyOwnObject() {
    if (!own_) return;
    // The world holds a raw pointer, so removal has to come before the object is freed.
    PhysicsWorld::world()->removeCollisionObject(own_.get());
    own_.reset();
}

bool Collider::syncOwnObject() {
    if (!own_) return false;
    int layer = gameObject()->layer();
    // Tested before the version, so a new layer is picked up even when the transform has not
    // moved.
    if (layer != layer_) {
        layer_ = layer;
        CollisionFilter::storeFacts(this);
        PhysicsWorld::cleanPairs(own_.get());
    }
    unsigned v = transform()->version();
    if (v == lastVersion_) return false;
    lastVersion_ = v;
    if (!movesItself() && PhysicsWorld::findBody(this) != body_) {
        // Moved under (or out from under) a body.
        reregister();
        return true;
    }
    if (worldScale() != shapeScale_) shapeChanged();
    Vec3 p = worldCenter();
    Quat q = worldRotation();
    if (p == lastPos_ && q == lastRot_) return false;
    lastPos_ = p;
    lastRot_ = q;
    own_->setWorldTransform(toBt(p, q));
    own_->setInterpolationWorldTransform(own_->getWorldTransform());
    PhysicsWorld::world()->updateSingleAabb(own_.get());
    // A sleeping body would otherwise stay hanging where the static collider used to be.
    if (!kinematicObject_) PhysicsWorld::wakeTouching(own_.get());
    return true;
}

Vec3 Collider::worldCenter() const { return transform()->transformPoint(center_); }
Quat Collider::worldRotation() const { return transform()->rotation(); }
Vec3 Collider::worldScale() const { return glm::abs(transform()->lossyScale()); }

Bounds Collider::bounds() const {
    // Position and rotation only: localBounds() already includes the scale, which would count
    // twice in a full transform.
    Mat4 m = glm::translate(Mat4(1.f), worldCenter()) * glm::mat4_cast(worldRotation());
    return localBounds(worldScale()).transformed(m);
}

Vec3 Collider::closestPoint(const Vec3& p) const {
    Quat q = worldRotation();
    Vec3 c = worldCenter();
    float sd = 0;
    Vec3 local = closestLocal(glm::inverse(q) * (p - c), worldScale(), sd);
    // Inside, p is returned as given, without rounding from the trip to local space and back.
    return sd < 0 ? p : c + q * local;
}

bool Collider::containsPoint(const Vec3& p) const {
    float sd = 0;
    closestLocal(glm::inverse(worldRotation()) * (p - worldCenter()), worldScale(), sd);
    return sd < -kInsideTolerance;
}

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as a negation so that NaN is refused along with zero and negative lengths. A ray
    // that starts inside doesn't hit this collider.
    if (!(maxDistance > 0) || containsPoint(ray.origin)) return false;
    // Keeps the end point finite when the caller passes infinity.
    maxDistance = std::min(maxDistance, 1e5f);
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* s = shape_.get();
    // The stored shape is missing before registration and stale after a scale change not yet
    // synced; a temporary one is then built for this call.
    if (!s || shapeScale_ != worldScale()) {
        temp = makeShape(worldScale());
        s = temp.get();
    }
    if (!s) return false;
    // Start a little behind the origin so a ray from a surface still meets it.
    const float backOff = kCastBackOff;
    btVector3 from = toBt(ray.origin - ray.direction * backOff), to = toBt(ray.origin + ray.direction * maxDistance);
    // A throwaway object that is not added to the world; it just carries the shape and its current
    // pose into the ray test.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(s));
    probe.setWorldTransform(toBt(worldCenter(), worldRotation()));
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, s,
                                    probe.getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    // The fraction covers the back-off as well. With a back-off of 1 and maxDistance 9, a fraction
    // of 0.5 gives 0.5 * 10 - 1 = 4.
    float distance = float(cb.m_closestHitFraction) * (maxDistance + backOff) - backOff;
    // Hits clearly behind the origin are dropped; those within the tolerance are reported below at
    // distance 0.
    if (distance < -kSurfaceTolerance) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    Vec3 n = toGlm(cb.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -ray.direction;
    hit.distance = std::max(0.f, distance);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

}  // namespace wc
