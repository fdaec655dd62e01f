/*
 * Checks how puppet bodies and rig bones move each other over many physics steps, in each puppet
 * mode and at different pin and muscle weights. With weights up, the bodies chase the animated
 * pose; with weights at zero they fall and the bones follow them. The tests change a weight, a
 * mode or a transform, step, and then compare bodies with bones or with heights worked out from
 * the 1.8 m rig. Checks made with no step in between show what must happen at once.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Dump.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/puppet/PuppetTest.h"

namespace wc::test {
namespace {

class PuppetMotionTest : public PuppetTest {
protected:
    // Hips height in the rig's own pose: 0.53 of 1.8 m, so 0.954 m.
    float bindHips = 0.53f * 1.8f;
};

TEST_F(PuppetMotionTest, StandsWithFullWeightsCollapsesWithoutAndSnapsBack) {
    ground();
    Puppet* p = character(Vec3(0));
    // 100 steps of 0.02 s are two seconds, long enough for a slow sag or drift to show.
    stepPhysics(100);
    EXPECT_NEAR(hipsHeight(p), bindHips, 0.05f);
    EXPECT_NEAR(p->bodyForBone(RagdollBone::Head)->position().y, 0.88f * 1.8f, 0.08f);

    p->setPinWeight(0);
    p->setMuscleWeight(0);
    stepPhysics(150);
    EXPECT_LT(hipsHeight(p), 0.35f);
    // The hips bone follows its body; the character's root stays where it was.
    Transform* hips = p->bone(RagdollBone::Hips);
    EXPECT_NEAR(glm::distance(hips->position(), p->bodyForBone(RagdollBone::Hips)->position()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(p->transform()->position()), 0, 1e-6f);

    // Puts the bodies and bones back on the pose at once; the two checks below run before any
    // step. The weights are raised only afterwards, so the springs start from the right place and
    // need not haul the body off the ground.
    p->fixMusclePositions();
    EXPECT_NEAR(hipsHeight(p), bindHips, 1e-3f);
    EXPECT_NEAR(hips->position().y, bindHips, 1e-3f);
    p->setPinWeight(1);
    p->setMuscleWeight(1);
    stepPhysics(50);
    EXPECT_NEAR(hipsHeight(p), bindHips, 0.05f);
}

TEST_F(PuppetMotionTest, MusclesAloneKeepTheShapeWhileItFalls) {
    ground();
    Puppet* p = character(Vec3(0, 2, 0));
    p->setPinWeight(0);
    stepPhysics(100);
    // Fallen as a whole: head still a torso's length from the hips.
    float d = glm::distance(p->bodyForBone(RagdollBone::Head)->position(), p->bodyForBone(RagdollBone::Hips)->position());
    // Head and hips lie at 0.88 and 0.53 of the height, so they are 0.35 x 1.8 = 0.63 m apart in
    // the pose.
    EXPECT_NEAR(d, 0.35f * 1.8f, 0.12f);
}

// Stands in for the animation module: turns the left upper arm every frame.
struct RaiseArm : Component {
    Transform* arm = nullptr;
    void onUpdate() override { arm->setLocalRotation(angleAxis(-80, Vec3(0, 0, 1))); }
};

TEST_F(PuppetMotionTest, FollowsTheAnimatedPose) {
    ground();
    Puppet* p = character(Vec3(0));
    Transform* arm = p->bone(RagdollBone::LeftUpperArm);
    Vec3 handBefore = p->bodyForBone(RagdollBone::LeftHand)->position();
    // The arm is set in the same statement, before any step can run onUpdate, which uses the
    // pointer unchecked.
    p->gameObject()->addComponent<RaiseArm>()->arm = arm;
    stepPhysics(60);
    Vec3 hand = p->bodyForBone(RagdollBone::LeftHand)->position();
    EXPECT_GT(hand.y, handBefore.y + 0.3f);
    // The animated target, not what the ragdoll wrote back, drives the body.
    Quat want = p->bone(RagdollBone::Chest)->rotation() * angleAxis(-80, Vec3(0, 0, 1));
    // The absolute value is needed because q and -q are the same rotation. A dot above 0.99 means
    // the two differ by less than about 16 degrees.
    EXPECT_GT(std::abs(glm::dot(p->bodyForBone(RagdollBone::LeftUpperArm)->rotation(), want)), 0.99f);
}

TEST_F(PuppetMotionTest, KinematicBodiesFollowExactlyAndTheBonesStayAnimated) {
    Puppet* p = character(Vec3(0));
    p->setMode(PuppetMode::Kinematic);
    stepPhysics();
    p->transform()->setPosition(Vec3(2, 0, 0));
    stepPhysics(2);
    EXPECT_NEAR(glm::distance(p->bodyForBone(RagdollBone::Hips)->position(), Vec3(2, 0.53f * 1.8f, 0)), 0, 1e-3f);
    EXPECT_TRUE(p->bodyForBone(RagdollBone::Hips)->isKinematic());
    // The local height is unchanged: in this mode the bodies follow the bones and do not write
    // back to them.
    EXPECT_NEAR(p->bone(RagdollBone::Hips)->localPosition().y, 0.53f * 1.8f, 1e-6f);
    // Kinematic bodies still shove loose ones.
    GameObject* ball = GameObject::create("Ball");
    ball->transform()->setPosition(Vec3(2, 1.2f, 0.6f));
    ball->addComponent<SphereCollider>()->setRadius(0.15f);
    // Without gravity the ball stays at chest height until it is pushed, as there is no ground
    // here.
    ball->addComponent<Rigidbody>()->setUseGravity(false);
    for (int i = 0; i < 20; ++i) {
        // 20 moves of 0.05 m bring the character to z = 1, so a ball that started at 0.6 must be
        // pushed ahead to pass 1.2.
        p->transform()->translate(Vec3(0, 0, 0.05f), true);
        stepPhysics();
    }
    EXPECT_GT(ball->transform()->position().z, 1.2f);
}

// A limp ragdoll held by one body, as an animal's fist holds a person, and yanked up and
// sideways faster than the joints alone pull the rest: it hangs, it does not stretch.
TEST_F(PuppetMotionTest, HeldByOneBodyTheRestHangsFromItWhateverThePull) {
    for (RagdollBone heldBone : {RagdollBone::Head, RagdollBone::RightUpperLeg, RagdollBone::Chest}) {
        ground();
        Puppet* p = character(Vec3(0));
        stepPhysics(5);
        p->setPinWeight(0);
        p->setMuscleWeight(0);
        Rigidbody* held = p->bodyForBone(heldBone);
        held->setKinematic(true);
        // Both lengths are taken while the figure still stands. They serve only as upper limits: a
        // limp body may fold and bring head and hips closer, but may not grow by more than a
        // quarter.
        const float headToHips = glm::distance(p->bodyForBone(RagdollBone::Head)->position(), p->bodyForBone(RagdollBone::Hips)->position());
        const float headToFoot = glm::distance(p->bodyForBone(RagdollBone::Head)->position(), p->bodyForBone(RagdollBone::LeftFoot)->position());
        Vec3 at = held->position();
        for (int i = 0; i < 40; ++i) {
            at += Vec3(0.12f, 0.15f, 0);  // 9.6 m/s: a throw's speed
            held->movePosition(at);
            stepPhysics();
            const Vec3 head = p->bodyForBone(RagdollBone::Head)->position();
            EXPECT_LT(glm::distance(head, p->bodyForBone(RagdollBone::Hips)->position()), headToHips * 1.25f) << int(heldBone) << " step " << i;
            EXPECT_LT(glm::distance(head, p->bodyForBone(RagdollBone::LeftFoot)->position()), headToFoot * 1.25f) << int(heldBone) << " step " << i;
        }
        EXPECT_NEAR(glm::distance(held->position(), at), 0, 1e-3f);
        Engine::destroy(p->gameObject());
        // The step carries out the destroy, so the next held bone is tried without this ragdoll in
        // the way.
        stepPhysics();
    }
}

TEST_F(PuppetMotionTest, DisabledHasNoBodiesAndComesBackOnThePose) {
    Puppet* p = character(Vec3(0));
    stepPhysics();
    p->setMode(PuppetMode::Disabled);
    EXPECT_FALSE(p->ragdollRoot()->activeSelf());
    // No ground was made in this test, so a hit could only come from a body left in the physics
    // world.
    EXPECT_FALSE(Physics::raycast(Ray(Vec3(0, 5, 0), Vec3(0, -1, 0)), 10.f));
    p->transform()->setPosition(Vec3(0, 0, 4));
    stepPhysics(3);
    p->setMode(PuppetMode::Active);
    // Checked before the next step: turning the puppet on must place the bodies at the moved pose,
    // not where they were switched off.
    EXPECT_NEAR(glm::distance(p->bodyForBone(RagdollBone::Hips)->position(), Vec3(0, 0.53f * 1.8f, 4)), 0, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast(Ray(Vec3(0, 5, 4), Vec3(0, -1, 0)), hit, 10.f));
}

TEST_F(PuppetMotionTest, TheDumpTellsWhereEachPuppetIs) {
    Puppet* p = character(Vec3(1, 0, 0));
    stepPhysics();
    nlohmann::json d = Dump::state()["puppets"];
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["object"], "Character");
    EXPECT_EQ(d[0]["mode"], "Active");
    EXPECT_EQ(d[0]["bodies"], kRagdollBoneCount);
    EXPECT_NEAR(d[0]["hips"][0].get<float>(), 1, 1e-3f);
    (void)p;
}

}  // namespace
}  // namespace wc::test
