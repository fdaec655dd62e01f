/*
 * Turns the joint's limits into solver rows: one call holds the anchors together, then three
 * angular limits bound the twist and the two swings. The angles come from splitting the relative
 * rotation of the two joint frames.
 */
#include "engine/physics/CharacterJoint.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointRows.h"

namespace wc {

void CharacterJoint::registerType() {
    TypeRegistry::add<CharacterJoint>("CharacterJoint")
        .base<Joint>()
        .field("swingAxis", &CharacterJoint::swingAxis_)
        .field("lowTwistLimit", &CharacterJoint::lowTwist_)
        .field("highTwistLimit", &CharacterJoint::highTwist_)
        .field("swing1Limit", &CharacterJoint::swing1_)
        .field("swing2Limit", &CharacterJoint::swing2_)
        .field("enableProjection", &CharacterJoint::enableProjection_)
        .field("projectionDistance", &CharacterJoint::projectionDistance_)
        .field("projectionAngle", &CharacterJoint::projectionAngle_);
}

void CharacterJoint::setSwingAxis(const Vec3& a) {
    swingAxis_ = a;
    changed();
}

void CharacterJoint::buildRows(JointRows& rows) {
    const JointState& s = rows.state();
    rows.point();
    // The rotation of A's frame as seen from B's. Twist is then limited about A's x axis and the
    // swings about B's y and z.
    SwingTwist st = SwingTwist::of(s.qB.inverse() * s.qA);
    rows.angularLimit(quatRotate(s.qA, btVector3(1, 0, 0)), st.twist, glm::radians(lowTwist_.limit),
                      glm::radians(highTwist_.limit), 3);
    // Swing limits are symmetric, so 40 allows -40 to 40 degrees; the twist limits keep their
    // signs, as in -20 to 70.
    float s1 = glm::radians(std::abs(swing1_.limit)), s2 = glm::radians(std::abs(swing2_.limit));
    rows.angularLimit(quatRotate(s.qB, btVector3(0, 1, 0)), st.swingY, -s1, s1, 4);
    rows.angularLimit(quatRotate(s.qB, btVector3(0, 0, 1)), st.swingZ, -s2, s2, 5);
}

}  // namespace wc
