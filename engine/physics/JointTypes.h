#pragma once
#include <limits>

#include "engine/core/Fields.h"

namespace wc {

// Angles in degrees, forces in newtons (torques in newton metres).
struct JointLimits {
    float min = 0, max = 0;
    static void describe(RecordBuilder<JointLimits>& b) { b.field("min", &JointLimits::min).field("max", &JointLimits::max); }
};

// Drives the hinge at `targetVelocity` (degrees per second) with at most `force`.
struct JointMotor {
    float targetVelocity = 0, force = 0;
    static void describe(RecordBuilder<JointMotor>& b) {
        b.field("targetVelocity", &JointMotor::targetVelocity).field("force", &JointMotor::force);
    }
};

// Pulls the hinge toward `targetPosition` (degrees).
struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;
    static void describe(RecordBuilder<JointSpring>& b) {
        b.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper).field("targetPosition", &JointSpring::targetPosition);
    }
};

// One limit: degrees for angles, metres for distances.
struct SoftJointLimit {
    float limit = 0;
    static void describe(RecordBuilder<SoftJointLimit>& b) { b.field("limit", &SoftJointLimit::limit); }
};

// A drive toward a target rotation. Spring and damper are per unit of inertia, so the
// same drive moves light and heavy bodies alike; `maximumForce` caps the torque.
struct JointDrive {
    float positionSpring = 0, positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::infinity();
    static void describe(RecordBuilder<JointDrive>& b) {
        b.field("positionSpring", &JointDrive::positionSpring)
            .field("positionDamper", &JointDrive::positionDamper)
            .field("maximumForce", &JointDrive::maximumForce);
    }
};

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class JointProjectionMode { None, PositionAndRotation };

}  // namespace wc
