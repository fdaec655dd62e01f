/*
 * Holds the relative rotation by splitting one error vector over three angular rows along the
 * world axes.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointRows.h"

namespace wc {

void FixedJoint::registerType() { TypeRegistry::add<FixedJoint>("FixedJoint").base<Joint>(); }

void FixedJoint::buildRows(JointRows& rows) {
    const JointState& s = rows.state();
    rows.point();
    // The target is identity because both joint frames coincided at creation.
    btVector3 e = rotationError(s.qA, s.qB, btQuaternion::getIdentity());
    rows.angularLock(btVector3(1, 0, 0), e.x(), 3);
    rows.angularLock(btVector3(0, 1, 0), e.y(), 4);
    rows.angularLock(btVector3(0, 0, 1), e.z(), 5);
}

}  // namespace wc
