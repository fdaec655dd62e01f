/*
 * Checks the way from a bone id to a scene transform: ids against their names first, then an
 * Animator's lookups on a loaded rig and on a small hierarchy built by hand. The Animator's bones
 * list pairs a bone name with an object path, and a bone without a usable pair gives null.
 */
#include "engine/animation/HumanBone.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

TEST(HumanBone, NamesRoundTripOverAllFiftyFiveIds) {
    EXPECT_EQ(kHumanBoneCount, 55);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto b = humanBoneFromName(humanBoneName(HumanBone(i)));
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(int(*b), i);
    }
    EXPECT_FALSE(humanBoneFromName("Tail"));
    EXPECT_STREQ(humanBoneName(HumanBone::Count), "");
}

TEST_F(AnimationTest, SampleRigMapsItsBonesAndLacksTheRest) {
    auto t = Assets::loadTemplate("Characters/HumanoidRig");
    ASSERT_TRUE(t);
    GameObject* rig = instantiate(*t);
    ASSERT_TRUE(rig);
    auto* a = rig->getComponent<Animator>();
    ASSERT_TRUE(a);
    int found = 0;
    // Each comparison adds 0 or 1, so this counts the mapped bones: 21 of the 55 ids, with null
    // for the other 34.
    for (int i = 0; i < kHumanBoneCount; ++i) found += a->boneTransform(HumanBone(i)) != nullptr;
    EXPECT_EQ(found, 21);
    EXPECT_EQ(a->boneTransform(HumanBone::Head)->gameObject()->name(), "Head");
    EXPECT_EQ(a->boneTransform(HumanBone::LeftHand)->parent()->gameObject()->name(), "LeftLowerArm");
    EXPECT_EQ(a->boneTransform(HumanBone::Jaw), nullptr);
    EXPECT_EQ(a->boneTransform(HumanBone::LeftIndexDistal), nullptr);
    EXPECT_EQ(a->boneTransform(HumanBone::Count), nullptr);
}

TEST_F(AnimationTest, BoneBindingsNameObjectsThatDifferFromBoneNames) {
    auto* root = GameObject::create("Rig");
    auto* pelvis = GameObject::create("Pelvis");
    pelvis->setParent(root);
    auto* skull = GameObject::create("Skull");
    skull->setParent(pelvis);
    auto* a = root->addComponent<Animator>();
    // Paths start below the Animator's own object, so "Rig" is not part of them. Neck has an
    // entry, but its path leads to no object, which gives null just as a missing entry does.
    a->bones = {{"Hips", "Pelvis"}, {"Head", "Pelvis/Skull"}, {"Neck", "Pelvis/Missing"}};
    EXPECT_EQ(a->boneTransform(HumanBone::Hips), pelvis->transform());
    EXPECT_EQ(a->boneTransform(HumanBone::Head), skull->transform());
    EXPECT_EQ(a->boneTransform(HumanBone::Neck), nullptr);
}

}  // namespace
}  // namespace wc::test
