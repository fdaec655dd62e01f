/*
 * Ties the life of one solver constraint to the component and its two bodies. tryCreateConstraint
 * captures anchors and frames from the current poses, and a change to any of them tears the
 * constraint down and makes it again. Each step then reads only the centre-of-mass copies through
 * state(). Afterwards afterStep pulls drifted bodies together and reports a break, which breakNow
 * carries out.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace wc {

Joint::Joint() = default;

Joint::~Joint() { PhysicsWorld::jointDisabled(this); }

void Joint::registerBase() {
    TypeRegistry::add<Joint>("Joint")
        .field("connectedBody", &Joint::connectedBody_)
        .field("anchor", &Joint::anchor_)
        .field("connectedAnchor", &Joint::connectedAnchor_)
        .field("autoConfigureConnectedAnchor", &Joint::autoConnectedAnchor_)
        .field("axis", &Joint::axis_)
        .field("breakForce", &Joint::breakForce_)
        .field("breakTorque", &Joint::breakTorque_)
        .field("enableCollision", &Joint::enableCollision_)
        .field("massScale", &Joint::massScale_)
        .field("connectedMassScale", &Joint::connectedMassScale_);
}

void Joint::onEnable() {
    PhysicsWorld::jointEnabled(this);
    // May make nothing yet: while a body is not in the world the joint stays enabled without a
    // constraint, until this is tried again.
    tryCreateConstraint();
}

void Joint::onDisable() { PhysicsWorld::jointDisabled(this); }

void Joint::setConnectedBody(Rigidbody* b) {
    connectedBody_.reset(b);
    changed();
}

void Joint::setAnchor(const Vec3& a) {
    anchor_ = a;
    changed();
}

void Joint::setConnectedAnchor(const Vec3& a) {
    connectedAnchor_ = a;
    changed();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    autoConnectedAnchor_ = on;
    changed();
}

void Joint::setAxis(const Vec3& a) {
    axis_ = a;
    changed();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}

void Joint::setMassScale(float s) {
    // Written as !(s > 0) so that NaN is refused too. The solver divides by the scale and reads it
    // at each build, so no new constraint is needed.
    if (!(s > 0)) Log::error(strf("Joint %s: mass scale %g must be positive; using 1", name().c_str(), double(s)));
    massScale_ = s > 0 ? s : 1;
}

void Joint::setConnectedMassScale(float s) {
    if (!(s > 0)) Log::error(strf("Joint %s: connected mass scale %g must be positive; using 1", name().c_str(), double(s)));
    connectedMassScale_ = s > 0 ? s : 1;
}

// Making the constraint again also takes the current pose as the new zero for angles. Without a
// constraint only the field changes.
void Joint::changed() {
    if (!constraint_) return;
    destroyConstraint();
    tryCreateConstraint();
}

bool Joint::usesBody(const Rigidbody* b) const { return constraint_ && (bodyA_ == b || bodyB_ == b); }

void Joint::tryCreateConstraint() {
    // broken_ is never cleared, so a broken joint cannot come back while it waits to be destroyed.
    if (constraint_ || broken_ || !isActiveAndEnabled()) return;
    Rigidbody* a = getComponent<Rigidbody>();
    if (!a) {
        // warned_ is shared with the self-connection error below: a joint logs one of the two,
        // once.
        if (!warned_) Log::error("Joint " + name() + ": needs a Rigidbody on its own object; the joint does nothing");
        warned_ = true;
        return;
    }
    Rigidbody* b = connectedBody_.get();
    // An empty reference means the world, an expired one does not: a joint whose partner is gone
    // must not become pinned to the world.
    if (!a->inWorld() || connectedBody_.expired() || (b && !b->inWorld())) return;  // waits for its bodies
    if (b == a) {
        if (!warned_) Log::error("Joint " + name() + ": is connected to its own body; the joint does nothing");
        warned_ = true;
        return;
    }
    // Anchors below come from the transforms, positions and rotations from the bodies; the two
    // must agree before they are mixed.
    a->syncFromTransform();
    if (b) b->syncFromTransform();
    bodyA_ = a;
    bodyB_ = b;
    Vec3 anchorWorld = transform()->transformPoint(anchor_);
    Vec3 posA = a->position();
    Quat rotA = a->rotation();
    localAnchorA_ = glm::inverse(rotA) * (anchorWorld - posA);
    // With auto on, a connected anchor set by hand is overwritten each time the constraint is
    // made.
    if (autoConnectedAnchor_) connectedAnchor_ = b ? b->transform()->inverseTransformPoint(anchorWorld) : anchorWorld;
    Vec3 anchorB = b ? b->transform()->transformPoint(connectedAnchor_) : connectedAnchor_;
    localAnchorB_ = b ? glm::inverse(b->rotation()) * (anchorB - b->position()) : anchorB;

    frameA_ = frame();
    Quat world = rotA * frameA_;
    // Chosen so that both frames coincide in the world now, which makes this pose the zero. With
    // this body at 50 degrees and the other at 30 about the joint axis, frameB_ holds the 20
    // between them; turning this body to 60 then reads as 10.
    frameB_ = b ? glm::normalize(glm::inverse(b->rotation()) * world) : world;
    // Needs bodyA_, bodyB_ and the frames above, and sets the Bullet pointers that state() reads,
    // so it comes before the constraint is added.
    refreshComFrames();
    ++a->joints_;
    if (b) ++b->joints_;

    constraint_ = b ? std::make_unique<JointConstraint>(*this, *a->bt(), *b->bt()) : std::make_unique<JointConstraint>(*this, *a->bt());
    // Bullet's flag disables collision between the linked bodies, hence the negation. It is taken
    // when the constraint is added, so setEnableCollision has to make it again.
    PhysicsWorld::world()->addConstraint(constraint_.get(), !enableCollision_);
    a->bt()->activate(true);
}

void Joint::destroyConstraint() {
    if (!constraint_) return;
    // Bullet holds a raw pointer, so the constraint leaves the world before it is freed.
    if (PhysicsWorld::exists()) PhysicsWorld::world()->removeConstraint(constraint_.get());
    constraint_.reset();
    // Undoes the counts made at creation. The bodies are used here, so a joint must let go before
    // either of them is destroyed.
    if (bodyA_) --bodyA_->joints_;
    if (bodyB_) --bodyB_->joints_;
    bodyA_ = bodyB_ = nullptr;
    PhysicsWorld::jointLostConstraint();
    btA_ = btB_ = nullptr;
}

void Joint::refreshComFrames() {
    auto toCom = [](const Rigidbody& b, const Vec3& anchor, const Quat& frame, Vec3& comAnchor, Quat& comFrame) {
        Quat inv = glm::conjugate(b.comRot_);
        // Subtract the centre of mass, then undo its rotation: an anchor at (0, 3, 0) with an
        // unrotated centre at (0, 1, 0) becomes (0, 2, 0).
        comAnchor = inv * (anchor - b.comPos_);
        comFrame = inv * frame;
    };
    toCom(*bodyA_, localAnchorA_, frameA_, comAnchorA_, comFrameA_);
    btA_ = bodyA_->bt();
    if (bodyB_) {
        toCom(*bodyB_, localAnchorB_, frameB_, comAnchorB_, comFrameB_);
        btB_ = bodyB_->bt();
    }
}

void Joint::prefetch() const {
    if (btA_) __builtin_prefetch(btA_);
    if (btB_) __builtin_prefetch(btB_);
}

void Joint::onBody(const btRigidBody& b, const Vec3& comAnchor, const Quat& comFrame, Vec3& point, Quat& rotation) {
    // From the centre-of-mass frame Bullet moves, not through the object's pose.
    const btTransform& t = b.getWorldTransform();
    Quat com = toGlm(t.getRotation());
    point = toGlm(t.getOrigin()) + com * comAnchor;
    rotation = com * comFrame;
}

// Valid only while the constraint lives, since btA_ is null otherwise. For the world side the
// stored anchor and frame are already in world space and the lever arm is zero.
JointState Joint::state(float dt) const {
    JointState s;
    s.dt = dt;
    Vec3 p;
    Quat q;
    onBody(*btA_, comAnchorA_, comFrameA_, p, q);
    s.pA = toBt(p);
    s.qA = toBt(q);
    s.rA = s.pA - btA_->getCenterOfMassPosition();
    if (btB_) {
        onBody(*btB_, comAnchorB_, comFrameB_, p, q);
        s.pB = toBt(p);
        s.qB = toBt(q);
        s.rB = s.pB - btB_->getCenterOfMassPosition();
    } else {
        s.pB = toBt(localAnchorB_);
        s.rB = btVector3(0, 0, 0);
        s.qB = toBt(frameB_);
    }
    return s;
}

Quat Joint::frame() const {
    Vec3 x = glm::length(axis_) > 1e-6f ? glm::normalize(axis_) : Vec3(1, 0, 0);
    // Removes the part of the secondary axis along x. If nearly nothing is left, up takes its
    // place, or (1, 0, 0) when x itself is close to vertical: axis (0, 1, 0) gives y = (1, 0, 0)
    // and z = (0, 0, -1).
    Vec3 y = secondaryAxis() - x * glm::dot(x, secondaryAxis());
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    Vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

JointState Joint::rowState(float dt) const { return state(dt); }
void Joint::addRows(JointRows& rows) { buildRows(rows); }

Quat Joint::relativeRotation(const Quat& thisRotation, const Quat& connectedRotation) const {
    Quat b = bodyB_ || connectedBody_ ? connectedRotation * frameB_ : frameB_;
    return glm::normalize(glm::inverse(b) * (thisRotation * frameA_));
}

Vec3 Joint::currentForce() const {
    // Impulse over step time: 0.5 at dt 0.02 is a force of 25. Zero until the first step has been
    // seen.
    return constraint_ && lastDt_ > 0 ? toGlm(constraint_->linearImpulse()) / lastDt_ : Vec3(0);
}

Vec3 Joint::currentTorque() const {
    return constraint_ && lastDt_ > 0 ? toGlm(constraint_->angularImpulse()) / lastDt_ : Vec3(0);
}

bool Joint::afterStep(float dt) {
    if (!constraint_ || dt <= 0) return false;
    lastDt_ = dt;
    // A sleeping pair did not move: nothing to project or break.
    if (!btA_->isActive() && (!btB_ || !btB_->isActive())) return false;
    if (projects()) project();
    if (breakForce_ == kUnbreakable && breakTorque_ == kUnbreakable) return false;
    float f = glm::length(currentForce()), t = glm::length(currentTorque());
    if (f > breakForce_ || t > breakTorque_) {
        // Force is tested first, so its value is the one reported when both limits are passed.
        // This only reports the break; breakNow acts on it.
        breakValue_ = f > breakForce_ ? f : t;
        return true;
    }
    return false;
}

void Joint::project() {
    // The bodies' kinematic flag as Bullet holds it (set with theirs).
    bool moveA = !btA_->isKinematicObject();
    bool moveB = btB_ && !btB_->isKinematicObject();
    if (!moveA && !moveB) return;
    // Most steps the joint holds: tell that from the anchors in the centre-of-mass frames
    // (a locked rotation is checked below).
    if (!locksRotation()) {
        btVector3 pa = btA_->getWorldTransform() * toBt(comAnchorA_);
        btVector3 pb = btB_ ? btB_->getWorldTransform() * toBt(comAnchorB_) : toBt(localAnchorB_);
        if (float((pb - pa).length()) <= projectionDistance()) return;
    }
    Vec3 pa, pb(0);
    Quat qa, qb(1, 0, 0, 0);
    bodyA_->readBtPose(pa, qa);
    if (bodyB_) bodyB_->readBtPose(pb, qb);
    Quat frameBWorld = bodyB_ ? qb * frameB_ : frameB_;
    bool moved = false;
    if (locksRotation()) {
        Quat rel = glm::inverse(frameBWorld) * (qa * frameA_);
        // abs because q and -q are the same rotation, min because rounding above 1 would make acos
        // return NaN. A w of 0.966 gives about 30 degrees.
        float angle = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(rel.w))));
        if (angle > projectionAngle()) {
            moved = true;
            // The rotation snaps back fully, unlike the position, which keeps its tolerance. Only
            // one body is corrected: this one, unless it is kinematic.
            if (moveA)
                qa = glm::normalize(frameBWorld * glm::inverse(frameA_));
            else
                qb = glm::normalize((qa * frameA_) * glm::inverse(frameB_));
        }
    }
    // Taken after the turn, because turning a body moves its anchor.
    Vec3 anchorA = pa + qa * localAnchorA_;
    Vec3 anchorB = bodyB_ ? pb + qb * localAnchorB_ : localAnchorB_;
    Vec3 gap = anchorB - anchorA;
    float d = glm::length(gap);
    if (d > projectionDistance() && d > 0) {
        moved = true;
        // Leaves exactly the tolerance: a gap of 0.5 with 0.1 allowed is shifted by 0.4.
        Vec3 shift = gap * ((d - projectionDistance()) / d);
        if (moveA)
            pa += shift;
        else
            pb -= shift;
    }
    if (!moved) return;
    if (moveA)
        bodyA_->setBtPose(pa, qa, false);
    else
        bodyB_->setBtPose(pb, qb, false);
}

void Joint::breakNow() {
    // Set before the callback, so nothing it changes on the joint can make the constraint again.
    broken_ = true;
    destroyConstraint();
    if (onBreak) {
        // A copy runs, since the callback may replace onBreak and would otherwise destroy the
        // function being executed.
        auto cb = onBreak;
        cb(breakValue_);
    }
    Engine::destroy(this);
}

}  // namespace wc
