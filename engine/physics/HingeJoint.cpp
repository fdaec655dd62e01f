/*
 * Lets the bodies turn about the joint frame's x axis alone: each build adds the anchor and two
 * tilt rows, then limit, motor and spring rows as enabled. Settings are read at every build, so
 * changing one needs no new constraint. Rows work in radians, the settings and readings in
 * degrees.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointRows.h"
#include "engine/physics/Rigidbody.h"

namespace wc {

void HingeJoint::registerType() {
    TypeRegistry::add<HingeJoint>("HingeJoint")
        .base<Joint>()
        .field("useLimits", &HingeJoint::useLimits_)
        .field("limits", &HingeJoint::limits_)
        .field("useMotor", &HingeJoint::useMotor_)
        .field("motor", &HingeJoint::motor_)
        .field("useSpring", &HingeJoint::useSpring_)
        .field("spring", &HingeJoint::spring_);
}

void HingeJoint::buildRows(JointRows& rows) {
    const JointState& s = rows.state();
    rows.point();
    btVector3 axisA = quatRotate(s.qA, btVector3(1, 0, 0));
    btVector3 axisB = quatRotate(s.qB, btVector3(1, 0, 0));
    // Points along the axis that would turn B's hinge axis onto A's, with the sine of the tilt as
    // length. A lean of 0.1 rad about p gives 0.0998 for p and 0 for q.
    btVector3 tilt = axisB.cross(axisA);
    btVector3 p = quatRotate(s.qB, btVector3(0, 1, 0)), q = quatRotate(s.qB, btVector3(0, 0, 1));
    rows.angularLock(p, tilt.dot(p), 3);
    rows.angularLock(q, tilt.dot(q), 4);
    btScalar angle = SwingTwist::of(s.qB.inverse() * s.qA).twist;
    if (useLimits_) rows.angularLimit(axisA, angle, glm::radians(limits_.min), glm::radians(limits_.max), 5);
    // The bound is an impulse per step: force 10 at dt 0.02 allows 0.2.
    if (useMotor_) rows.angularMotor(axisA, glm::radians(motor_.targetVelocity), motor_.force * s.dt, 6);
    if (useSpring_)
        rows.angularSpring(axisA, angle - glm::radians(spring_.targetPosition), spring_.spring, spring_.damper,
                           BT_LARGE_FLOAT, 7);
}

float HingeJoint::angle() const {
    Rigidbody* a = getComponent<Rigidbody>();
    if (!a) return 0;
    Rigidbody* b = connectedBody();
    Quat rel = relativeRotation(a->rotation(), b ? b->rotation() : Quat(1, 0, 0, 0));
    return glm::degrees(float(SwingTwist::of(toBt(rel)).twist));
}

float HingeJoint::velocity() const {
    Rigidbody* a = getComponent<Rigidbody>();
    if (!a) return 0;
    Rigidbody* b = connectedBody();
    Vec3 axis = a->rotation() * glm::normalize(axis_);
    // With no connected body the world counts as still.
    Vec3 w = a->angularVelocity() - (b ? b->angularVelocity() : Vec3(0));
    return glm::degrees(glm::dot(w, axis));
}

}  // namespace wc
