/*
 * Describes the humanoid skeleton in three tables indexed by the enum's value: name, parent and
 * the bone pointed at. A change to the enum's order must be repeated in each. `Count` stands for
 * "no bone", and the lookups accept it.
 */
#include "engine/puppet/RagdollBone.h"

namespace wc {
namespace {
using B = RagdollBone;
constexpr const char* kNames[kRagdollBoneCount] = {
    "Hips", "Spine", "Chest", "Head",
    "LeftUpperArm", "LeftLowerArm", "LeftHand",
    "RightUpperArm", "RightLowerArm", "RightHand",
    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",
};
// Each parent precedes its children in the enum; the builder relies on this to have the parent's
// body ready.
constexpr B kParents[kRagdollBoneCount] = {
    B::Count, B::Hips, B::Spine, B::Chest,
    B::Chest, B::LeftUpperArm, B::LeftLowerArm,
    B::Chest, B::RightUpperArm, B::RightLowerArm,
    B::Hips, B::LeftUpperLeg, B::LeftLowerLeg,
    B::Hips, B::RightUpperLeg, B::RightLowerLeg,
};
// Not the inverse of the parents: the chest carries both arms but points at the head.
constexpr B kChildren[kRagdollBoneCount] = {
    B::Spine, B::Chest, B::Head, B::Count,
    B::LeftLowerArm, B::LeftHand, B::Count,
    B::RightLowerArm, B::RightHand, B::Count,
    B::LeftLowerLeg, B::LeftFoot, B::Count,
    B::RightLowerLeg, B::RightFoot, B::Count,
};
}  // namespace

const char* ragdollBoneName(RagdollBone b) { return int(b) >= 0 && b < B::Count ? kNames[int(b)] : ""; }

// The match is exact, so "leftHand" finds nothing.
std::optional<RagdollBone> ragdollBoneFromName(const std::string& name) {
    for (int i = 0; i < kRagdollBoneCount; ++i)
        if (name == kNames[i]) return RagdollBone(i);
    return std::nullopt;
}

// Since the hips give `Count`, a climb by repeated calls ends there.
RagdollBone ragdollParent(RagdollBone b) { return int(b) >= 0 && b < B::Count ? kParents[int(b)] : B::Count; }
RagdollBone ragdollChild(RagdollBone b) { return int(b) >= 0 && b < B::Count ? kChildren[int(b)] : B::Count; }

}  // namespace wc
