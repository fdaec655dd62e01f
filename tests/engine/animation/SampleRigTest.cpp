/*
 * Runs one loaded rig through idle, walk, fall and the start of getting up, in a single test where
 * each stage begins from the pose and state the last one left. Parameters set on the Animator take
 * effect in the following step, and an EventLog added to the rig counts the animation events.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

TEST_F(AnimationTest, SampleRigWalksFallsAndGetsUp) {
    GameObject* rig = instantiate(*Assets::loadTemplate("Characters/HumanoidRig"));
    ASSERT_TRUE(rig);
    auto* log = rig->addComponent<EventLog>();
    auto* a = rig->getComponent<Animator>();
    step(10);
    EXPECT_EQ(a->currentState(0).name, "Idle");
    a->setBool("IsMoving", true);
    step(1);
    // One step after the flag is set, Walk is still the next state; it becomes the current one as
    // the 120 steps run.
    EXPECT_EQ(a->nextState(0).name, "Walk");
    step(120);
    EXPECT_EQ(a->currentState(0).name, "Walk");
    EXPECT_GT(rig->transform()->position().z, 2.f);
    EXPECT_GE(log->count("onFootstep"), 3);
    Transform* leftLeg = a->boneTransform(HumanBone::LeftUpperLeg);
    ASSERT_TRUE(leftLeg);
    EXPECT_GT(glm::degrees(glm::angle(leftLeg->localRotation())), 1.f);

    a->setTrigger("Fall");
    step(90);
    EXPECT_EQ(a->currentState(0).name, "FallOver");
    EXPECT_EQ(log->count("onHitGround"), 1);
    EXPECT_EQ(log->count("onFallen"), 1);
    EXPECT_LT(a->boneTransform(HumanBone::Hips)->localPosition().y, 0.3f);
    a->setTrigger("GetUp");
    step(1);
    EXPECT_EQ(a->nextState(0).name, "Idle");
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
