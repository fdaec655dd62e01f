/*
 * Converts between bone values and their names through one table indexed by the enum's value.
 */
#include "engine/animation/HumanBone.h"

namespace wc {
namespace {
// The order must match HumanBone's, since both functions take the index as the bone: Hips is 0,
// Head is 5. The array size is fixed by the count, so a bone added without a name leaves a null
// entry and still compiles.
constexpr const char* kNames[kHumanBoneCount] = {
    "Hips", "Spine", "Chest", "UpperChest", "Neck", "Head", "Jaw", "LeftEye", "RightEye",
    "LeftShoulder", "LeftUpperArm", "LeftLowerArm", "LeftHand",
    "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",
    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot", "RightToes",
    "LeftThumbProximal", "LeftThumbIntermediate", "LeftThumbDistal",
    "LeftIndexProximal", "LeftIndexIntermediate", "LeftIndexDistal",
    "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal",
    "LeftRingProximal", "LeftRingIntermediate", "LeftRingDistal",
    "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal",
    "RightThumbProximal", "RightThumbIntermediate", "RightThumbDistal",
    "RightIndexProximal", "RightIndexIntermediate", "RightIndexDistal",
    "RightMiddleProximal", "RightMiddleIntermediate", "RightMiddleDistal",
    "RightRingProximal", "RightRingIntermediate", "RightRingDistal",
    "RightLittleProximal", "RightLittleIntermediate", "RightLittleDistal",
};
}  // namespace

// Count, or a value cast from outside the range, gives an empty string, not null.
const char* humanBoneName(HumanBone b) {
    int i = int(b);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : "";
}

// Linear search with an exact, case-sensitive match; "Count" is not in the table, so it gives
// nullopt too.
std::optional<HumanBone> humanBoneFromName(const std::string& name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (name == kNames[i]) return HumanBone(i);
    return std::nullopt;
}

}  // namespace wc
