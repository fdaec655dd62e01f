#pragma once
#include <optional>
#include <string>

namespace wc {

// The humanoid bones that get a body in a ragdoll. Names match the humanoid rig's bone
// object names ("Hips", "LeftUpperArm", ...).
enum class RagdollBone {
    Hips, Spine, Chest, Head,
    LeftUpperArm, LeftLowerArm, LeftHand,
    RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot,
    RightUpperLeg, RightLowerLeg, RightFoot,
    Count
};

inline constexpr int kRagdollBoneCount = int(RagdollBone::Count);

const char* ragdollBoneName(RagdollBone b);
std::optional<RagdollBone> ragdollBoneFromName(const std::string& name);
// The bone this one hangs from in a full rig; Count for the hips.
RagdollBone ragdollParent(RagdollBone b);
// The bone this one points at (its length runs to it); Count for hands, feet and head.
RagdollBone ragdollChild(RagdollBone b);

}  // namespace wc
