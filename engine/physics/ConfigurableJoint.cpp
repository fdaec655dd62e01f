/*
 * Turns the settings of a joint into solver rows. The setters only store values, and buildRows
 * reads them afresh from the fields each time it runs, working from the two joint frames in the
 * JointRows state. It handles the moves first, then twist and swing, and finally the slerp drive,
 * which is added on top of whatever the motions lock or limit.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointRows.h"

namespace wc {

void ConfigurableJoint::registerType() {
    TypeRegistry::enumeration<ConfigurableJointMotion>(
        {{"Locked", Motion::Locked}, {"Limited", Motion::Limited}, {"Free", Motion::Free}});
    TypeRegistry::enumeration<JointProjectionMode>(
        {{"None", JointProjectionMode::None}, {"PositionAndRotation", JointProjectionMode::PositionAndRotation}});
    TypeRegistry::add<ConfigurableJoint>("ConfigurableJoint")
        .base<Joint>()
        .field("secondaryAxis", &ConfigurableJoint::secondaryAxis_)
        .field("xMotion", &ConfigurableJoint::xMotion_)
        .field("yMotion", &ConfigurableJoint::yMotion_)
        .field("zMotion", &ConfigurableJoint::zMotion_)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion_)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion_)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion_)
        .field("linearLimit", &ConfigurableJoint::linearLimit_)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit_)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit_)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit_)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit_)
        .field("targetRotation", &ConfigurableJoint::targetRotation_)
        .field("slerpDrive", &ConfigurableJoint::slerpDrive_)
        .field("projectionMode", &ConfigurableJoint::projectionMode_)
        .field("projectionDistance", &ConfigurableJoint::projectionDistance_)
        .field("projectionAngle", &ConfigurableJoint::projectionAngle_);
}

// Calls changed() because buildRows never reads this axis: the base class gets it through
// secondaryAxis().
void ConfigurableJoint::setSecondaryAxis(const Vec3& a) {
    secondaryAxis_ = a;
    changed();
}

void ConfigurableJoint::setMotion(Motion x, Motion y, Motion z) {
    xMotion_ = x;
    yMotion_ = y;
    zMotion_ = z;
}

void ConfigurableJoint::setAngularMotion(Motion x, Motion y, Motion z) {
    angularXMotion_ = x;
    angularYMotion_ = y;
    angularZMotion_ = z;
}

void ConfigurableJoint::setAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high) {
    lowAngularXLimit_ = low;
    highAngularXLimit_ = high;
}

// One Limited or Free turn is enough to make this false.
bool ConfigurableJoint::locksRotation() const {
    return angularXMotion_ == Motion::Locked && angularYMotion_ == Motion::Locked && angularZMotion_ == Motion::Locked;
}

void ConfigurableJoint::buildRows(JointRows& rows) {
    const JointState& s = rows.state();
    btVector3 axes[3] = {quatRotate(s.qB, btVector3(1, 0, 0)), quatRotate(s.qB, btVector3(0, 1, 0)),
                         quatRotate(s.qB, btVector3(0, 0, 1))};
    Motion lin[3] = {xMotion_, yMotion_, zMotion_};
    // `d` is the offset of A's anchor from B's; `limited` gathers only its parts along the Limited
    // axes.
    btVector3 d = s.pA - s.pB, limited(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        if (lin[i] == Motion::Locked) rows.pointAxis(axes[i], i);
        if (lin[i] == Motion::Limited) limited += axes[i] * d.dot(axes[i]);
    }
    // The Limited axes share one limit on their combined length, so two bound a disc and three a
    // ball, not a box. With offsets 3 and 4 on two such axes, dist is 5 and the direction (0.6,
    // 0.8). A near-zero length is skipped, as it has no direction to divide out.
    btScalar dist = limited.length();
    if (dist > SIMD_EPSILON) rows.distanceLimit(limited / dist, dist, std::abs(linearLimit_.limit), 3);

    // The rotation of A seen from B's frame, split so that twist and swing are held separately.
    // Twist turns about A's own x axis, swing about B's y and z.
    SwingTwist st = SwingTwist::of(s.qB.inverse() * s.qA);
    btVector3 twistAxis = quatRotate(s.qA, btVector3(1, 0, 0));
    if (angularXMotion_ == Motion::Locked) rows.angularLock(twistAxis, st.twist, 4);
    if (angularXMotion_ == Motion::Limited)
        rows.angularLimit(twistAxis, st.twist, glm::radians(lowAngularXLimit_.limit), glm::radians(highAngularXLimit_.limit), 4);
    btScalar swing[2] = {st.swingY, st.swingZ};
    Motion ang[2] = {angularYMotion_, angularZMotion_};
    // The sign is dropped here, so 30 and -30 both allow -30 to 30 degrees; the x limits keep
    // theirs and may be lopsided.
    float limit[2] = {glm::radians(std::abs(angularYLimit_.limit)), glm::radians(std::abs(angularZLimit_.limit))};
    for (int i = 0; i < 2; ++i) {
        if (ang[i] == Motion::Locked) rows.angularLock(axes[i + 1], swing[i], 5 + i);
        if (ang[i] == Motion::Limited) rows.angularLimit(axes[i + 1], swing[i], -limit[i], limit[i], 5 + i);
    }

    if (slerpDrive_.positionSpring > 0 || slerpDrive_.positionDamper > 0) {
        btVector3 e = rotationError(s.qA, s.qB, toBt(targetRotation_));
        // Force times the step gives the impulse cap: 100 at a step of 0.02 s allows 2. An
        // infinite force becomes Bullet's large finite number.
        btScalar maxImpulse = std::isfinite(slerpDrive_.maximumForce) ? slerpDrive_.maximumForce * s.dt : BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            btVector3 axis(0, 0, 0);
            axis[i] = 1;
            // Numbers 7 to 9 follow those used above: 0 to 2 locked moves, 3 the distance, 4
            // twist, 5 and 6 swing.
            rows.angularSpring(axis, e[i], slerpDrive_.positionSpring, slerpDrive_.positionDamper, maxImpulse, 7 + i);
        }
    }
}

}  // namespace wc
