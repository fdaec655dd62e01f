/*
 * Builds a humanoid skeleton of empty bone objects from a table of proportions. build() walks the
 * table once, creating each bone under its parent and scaling its offset by the height; onCreate()
 * calls it for the component's own object.
 */
#include "engine/puppet/HumanoidRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wc {
namespace {
using B = RagdollBone;
// Bone offsets from the parent bone, as fractions of the height; x is to the right.
struct Offset {
    B bone;
    Vec3 local;
};
// Parents must come before their children, since build() looks up the parent's transform as it
// goes. At height 1.8 the hips sit 0.53 * 1.8 = 0.954 above the root.
const Offset kRig[] = {
    {B::Hips, {0, 0.53f, 0}},
    {B::Spine, {0, 0.06f, 0}},
    {B::Chest, {0, 0.12f, 0}},
    {B::Head, {0, 0.17f, 0}},
    {B::LeftUpperArm, {-0.10f, 0.11f, 0}},
    {B::LeftLowerArm, {-0.16f, 0, 0}},
    {B::LeftHand, {-0.15f, 0, 0}},
    {B::RightUpperArm, {0.10f, 0.11f, 0}},
    {B::RightLowerArm, {0.16f, 0, 0}},
    {B::RightHand, {0.15f, 0, 0}},
    {B::LeftUpperLeg, {-0.055f, -0.03f, 0}},
    {B::LeftLowerLeg, {0, -0.24f, 0}},
    {B::LeftFoot, {0, -0.23f, 0}},
    {B::RightUpperLeg, {0.055f, -0.03f, 0}},
    {B::RightLowerLeg, {0, -0.24f, 0}},
    {B::RightFoot, {0, -0.23f, 0}},
};
}  // namespace

void HumanoidRig::registerType() { TypeRegistry::add<HumanoidRig>("HumanoidRig").field("height", &HumanoidRig::height_); }

std::array<Transform*, kRagdollBoneCount> HumanoidRig::build(GameObject* root, float height) {
    std::array<Transform*, kRagdollBoneCount> bones{};
    // Written as a negation so that NaN also falls back to the default.
    if (!(height > 0)) {
        Log::error(strf("HumanoidRig %s: height %g is not positive; using 1.8", root->name().c_str(), double(height)));
        height = 1.8f;
    }
    for (const Offset& o : kRig) {
        B parent = ragdollParent(o.bone);
        GameObject* g = GameObject::create(ragdollBoneName(o.bone), root->scene());
        // B::Count as parent means the bone has none and hangs directly from the root.
        g->setParent(parent == B::Count ? root : bones[int(parent)]->gameObject(), false);
        g->transform()->setLocalPosition(o.local * height);
        bones[int(o.bone)] = g->transform();
    }
    return bones;
}

void HumanoidRig::onCreate() {
    // The height is read only here, so a later setHeight() does not resize bones already built.
    if (!gameObject()->findPath("Hips")) build(gameObject(), height_);
}

}  // namespace wc
