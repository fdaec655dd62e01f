/*
 * One table of member pointers ties each humanoid bone to its field. The index operators and the
 * field description both go through it, so a bone's number, field and recorded name stay in step.
 */
#include "engine/puppet/PuppetBones.h"

#include <cctype>

#include "engine/core/TypeRegistry.h"

namespace wc {
namespace {
// In RagdollBone order.
constexpr Ref<Transform> PuppetBones::*kMembers[kRagdollBoneCount] = {
    &PuppetBones::hips,          &PuppetBones::spine,         &PuppetBones::chest,        &PuppetBones::head,
    &PuppetBones::leftUpperArm,  &PuppetBones::leftLowerArm,  &PuppetBones::leftHand,     &PuppetBones::rightUpperArm,
    &PuppetBones::rightLowerArm, &PuppetBones::rightHand,     &PuppetBones::leftUpperLeg, &PuppetBones::leftLowerLeg,
    &PuppetBones::leftFoot,      &PuppetBones::rightUpperLeg, &PuppetBones::rightLowerLeg, &PuppetBones::rightFoot,
};
}  // namespace

// There is no range check: `Count` would read past the table.
Ref<Transform>& PuppetBones::operator[](RagdollBone b) { return this->*kMembers[int(b)]; }
const Ref<Transform>& PuppetBones::operator[](RagdollBone b) const { return this->*kMembers[int(b)]; }

void PuppetBones::describe(RecordBuilder<PuppetBones>& r) {
    for (int i = 0; i < kRagdollBoneCount; ++i) {
        std::string n = ragdollBoneName(RagdollBone(i));
        // Gives the record the member's own spelling: "LeftUpperArm" becomes "leftUpperArm".
        n[0] = char(std::tolower(n[0]));
        r.field(n, kMembers[i]);
    }
}

}  // namespace wc
