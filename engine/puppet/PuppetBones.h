#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/puppet/RagdollBone.h"

namespace wc {

class Transform;

// The bone fields of a puppet, by humanoid bone; empty ones are looked up by name.
struct PuppetBones {
    Ref<Transform> hips, spine, chest, head;
    Ref<Transform> leftUpperArm, leftLowerArm, leftHand;
    Ref<Transform> rightUpperArm, rightLowerArm, rightHand;
    Ref<Transform> leftUpperLeg, leftLowerLeg, leftFoot;
    Ref<Transform> rightUpperLeg, rightLowerLeg, rightFoot;

    Ref<Transform>& operator[](RagdollBone b);
    const Ref<Transform>& operator[](RagdollBone b) const;
    static void describe(RecordBuilder<PuppetBones>& r);
};

}  // namespace wc
