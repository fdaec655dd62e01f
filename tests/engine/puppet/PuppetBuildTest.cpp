/*
 * Checks what a puppet builds from a humanoid rig and at what moment: bodies for the bones it
 * finds, joints up to the nearest ancestor with a body, a ragdoll object of its own, and the event
 * that says it is initiated. Tests that need a character take it from the PuppetTest fixture, then
 * read muscles and bodies. Many checks run before any physics step, so the bodies must already
 * exist when addComponent returns.
 */
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/puppet/PuppetTest.h"

namespace wc::test {
namespace {

class PuppetBuildTest : public PuppetTest {};

TEST_F(PuppetBuildTest, ABodyPerBoneOnRagwellJoinedToItsParent) {
    Puppet* p = character(Vec3(0));
    ASSERT_EQ(p->muscles().size(), size_t(kRagdollBoneCount));
    float mass = 0;
    int joints = 0;
    for (const Muscle& m : p->muscles()) {
        Rigidbody* b = m.body.get();
        ASSERT_TRUE(b);
        mass += b->mass();
        joints += m.joint ? 1 : 0;
        EXPECT_EQ(b->gameObject()->layer(), Layers::nameToLayer("Ragwell"));
        ASSERT_EQ(b->attachedColliders().size(), 1u) << ragdollBoneName(m.bone);
        // On the body's own object: a layer set on the body's object reaches its collider.
        EXPECT_EQ(b->attachedColliders()[0]->gameObject(), b->gameObject());
        EXPECT_TRUE(b->transform()->isChildOf(p->transform()));
        EXPECT_NEAR(glm::distance(b->position(), m.target->position()), 0, 1e-4f);
    }
    EXPECT_NEAR(mass, 70, 1e-3f);
    // The bodies form a tree, so one of them has no joint to a parent and the sum is one short of
    // the bone count.
    EXPECT_EQ(joints, kRagdollBoneCount - 1);
    Transform* head = p->bone(RagdollBone::Head);
    EXPECT_EQ(head->gameObject()->name(), "Head");
    EXPECT_EQ(p->bodyForBone(head), p->bodyForBone(RagdollBone::Head));
    const Muscle* hand = p->muscleForBone(p->bone(RagdollBone::LeftHand));
    ASSERT_TRUE(hand);
    // Muscle::parent is an index into muscles(), not a pointer, and it names the nearest ancestor
    // that has a body.
    EXPECT_EQ(p->muscles()[hand->parent].bone, RagdollBone::LeftLowerArm);
}

TEST_F(PuppetBuildTest, MissingBonesAreSkippedAndTheChainBridgesThem) {
    // The callback runs before the puppet is added, so it sees the altered rig. The leg bone stays
    // in the hierarchy under a name the puppet does not match, while the hand is destroyed at
    // once, since a deferred destroy would leave it to be found.
    Puppet* p = character(Vec3(0), [](GameObject* c) {
        c->findPath("Hips/RightUpperLeg/RightLowerLeg")->setName("Shin");
        Engine::destroyImmediate(c->findPath("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand"));
    });
    EXPECT_EQ(p->muscles().size(), size_t(kRagdollBoneCount - 2));
    EXPECT_EQ(p->bodyForBone(RagdollBone::RightLowerLeg), nullptr);
    EXPECT_EQ(p->bodyForBone(RagdollBone::LeftHand), nullptr);
    const Muscle* foot = p->muscleForBone(p->bone(RagdollBone::RightFoot));
    ASSERT_TRUE(foot);
    EXPECT_EQ(p->muscles()[foot->parent].bone, RagdollBone::RightUpperLeg);
    // The chain holds the transforms between a muscle's bone and its parent muscle's bone: here
    // the renamed shin, between foot and upper leg.
    ASSERT_EQ(foot->chain.size(), 1u);
    EXPECT_EQ(foot->chain[0]->gameObject()->name(), "Shin");
}

TEST_F(PuppetBuildTest, InitiatedBeforeTheFirstFrameWithItsEvent) {
    Puppet* p = character(Vec3(0));
    int early = 0, late = 0;
    p->addInitiatedListener([&] { ++early; });
    int dropped = p->addInitiatedListener([&] { ++early; });
    // Both listeners raise the same counter, so a removal that failed would show as 2 below.
    p->removeInitiatedListener(dropped);
    EXPECT_FALSE(p->initiated());
    stepPhysics();
    EXPECT_TRUE(p->initiated());
    EXPECT_EQ(early, 1);
    // A listener added after the event is called at once, so late setup code does not wait for an
    // event that has passed.
    p->addInitiatedListener([&] { ++late; });
    EXPECT_EQ(late, 1);
    stepPhysics(3);
    EXPECT_EQ(early, 1);
}

TEST_F(PuppetBuildTest, NoBonesIsReportedAndNothingHappens) {
    GameObject* g = GameObject::create("Crate");
    Puppet* p = g->addComponent<Puppet>();
    stepPhysics(2);
    EXPECT_FALSE(p->initiated());
    // Two steps ran and one line came out: the report is not repeated each frame.
    EXPECT_EQ(countProblems("no humanoid bones"), 1);
    EXPECT_EQ(p->ragdollRoot(), nullptr);
}

TEST_F(PuppetBuildTest, ACloneGetsItsOwnBodies) {
    Puppet* p = character(Vec3(0));
    stepPhysics(5);
    GameObject* copy = instantiate(*p->gameObject(), Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    Puppet* q = copy->getComponent<Puppet>();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->muscles().size(), size_t(kRagdollBoneCount));
    EXPECT_NE(q->ragdollRoot(), p->ragdollRoot());
    EXPECT_EQ(copy->findChild("Ragdoll"), q->ragdollRoot());
    // The source had its ragdoll when it was cloned. If the copied bodies stayed beside the newly
    // built ones, this count would be double.
    EXPECT_EQ(copy->getComponentsInChildren<Rigidbody>().size(), size_t(kRagdollBoneCount));
    for (const Muscle& m : q->muscles()) EXPECT_TRUE(m.target->isChildOf(copy->transform()));
    EXPECT_NEAR(q->bodyForBone(RagdollBone::Hips)->position().x, 3, 1e-3f);
}

TEST_F(PuppetBuildTest, RemovingThePuppetTakesItsBodies) {
    Puppet* p = character(Vec3(0));
    // The Ref turns false once its object is gone, where a raw pointer would dangle after the
    // step.
    Ref<GameObject> ragdoll(p->ragdollRoot());
    Engine::destroy(p);
    stepPhysics();
    EXPECT_FALSE(ragdoll);
}

TEST_F(PuppetBuildTest, WeightsStayBetweenZeroAndOne) {
    Puppet* p = character(Vec3(0));
    p->setPinWeight(2);
    p->setMuscleWeight(-1);
    EXPECT_EQ(p->pinWeight(), 1);
    EXPECT_EQ(p->muscleWeight(), 0);
}

TEST_F(PuppetBuildTest, HumanoidRigComponentBuildsOnceForContent) {
    GameObject* g = GameObject::create("Dummy");
    g->addComponent<HumanoidRig>();
    ASSERT_TRUE(g->findPath("Hips/Spine/Chest/Head"));
    // The head bone sits at 0.88 of a 1.8 m figure, so at 1.584 m.
    EXPECT_NEAR(g->findPath("Hips/Spine/Chest/Head")->transform()->position().y, 0.88f * 1.8f, 1e-3f);
    g->addComponent<HumanoidRig>();
    EXPECT_EQ(g->childCount(), 1);
}

}  // namespace
}  // namespace wc::test
