/*
 * Checks that joints hold bodies together, keep to their limits, drive toward targets, and let go
 * when broken or destroyed. Each test places bodies, adds a joint to one of them, connects it to
 * another body or leaves it tied to the world, and then steps the physics world. Making one body
 * kinematic gives the joint a fixed end, so the other body's position shows what the joint does.
 */
#include "engine/core/Engine.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/math/Euler.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // Without gravity and angular drag, what moves the body comes from the joint, contacts or the
    // test itself.
    GameObject* floating(const std::string& name, const Vec3& pos, float mass = 1) {
        GameObject* g = box(name, pos, Vec3(0.4f), mass);
        body(g)->setUseGravity(false);
        body(g)->setAngularDrag(0);
        return g;
    }
};

TEST_F(JointTest, FixedJointHoldsTheRelativePose) {
    GameObject* a = box("A", Vec3(0, 5, 0));
    GameObject* b = box("B", Vec3(1.5f, 5, 0));
    auto* j = b->addComponent<FixedJoint>();
    j->setConnectedBody(body(a));
    // A becomes the fixed end. B hangs 1.5 to its side, so the joint must resist both its weight
    // and its turning.
    body(a)->setKinematic(true);
    stepPhysics(100);
    EXPECT_NEAR(glm::distance(b->transform()->position(), Vec3(1.5f, 5, 0)), 0, 0.02f);
    Quat q = b->transform()->rotation();
    EXPECT_GT(std::abs(q.w), 0.999f);
}

TEST_F(JointTest, ACharacterJointPendulumKeepsItsArm) {
    GameObject* rod = box("Rod", Vec3(1, 5, 0), Vec3(2, 0.2f, 0.2f));
    auto* j = rod->addComponent<CharacterJoint>();  // to the world
    // The rod is 2 long around x = 1, so this anchor is its left end, at (0, 5, 0) in the world.
    j->setAnchor(Vec3(-1, 0, 0));
    j->setSwing1Limit({170});
    j->setSwing2Limit({170});
    float lowest = 10;
    for (int i = 0; i < 40; ++i) {  // down and up the far side, short of the limit
        stepPhysics();
        EXPECT_NEAR(glm::distance(rod->transform()->transformPoint(Vec3(-1, 0, 0)), Vec3(0, 5, 0)), 0.f, 0.03f);
        lowest = std::min(lowest, rod->transform()->position().y);
    }
    // The rod's centre swings on an arm of 1 and would be at y = 4 hanging straight down; below
    // 4.1 means it passed close to the bottom.
    EXPECT_LT(lowest, 4.1f);
    // The swing stops at 170 degrees instead of coming round to the other side.
    for (int i = 0; i < 60; ++i) {
        stepPhysics();
        EXPECT_LT(rod->transform()->position().y, 5.1f);
    }
}

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisWithinItsLimits) {
    GameObject* door = box("Door", Vec3(0.5f, 1, 0), Vec3(1, 2, 0.1f));
    body(door)->setUseGravity(false);
    auto* hinge = door->addComponent<HingeJoint>();
    // The anchor is on the door's edge, so the door swings about x = 0 and not about its middle.
    hinge->setAnchor(Vec3(-0.5f, 0, 0));
    hinge->setAxis(Vec3(0, 1, 0));
    hinge->setUseLimits(true);
    hinge->setLimits({-30, 45});
    for (int i = 0; i < 60; ++i) {
        // The -20 about the hinge axis drives the door to its lower limit; the parts of 5 try to
        // tilt it.
        body(door)->addTorque(Vec3(5, -20, 5), ForceMode::Acceleration);  // tilting parts are held
        stepPhysics();
    }
    EXPECT_NEAR(hinge->angle(), -30, 2.f);
    EXPECT_NEAR(door->transform()->up().y, 1, 1e-3f);
    hinge->setUseMotor(true);
    hinge->setMotor({60, 100});
    // The door is still on its way from -30 to 45 here, so its speed can be read before the upper
    // limit stops it.
    stepPhysics(50);
    EXPECT_NEAR(hinge->velocity(), 60, 3.f);
    stepPhysics(100);
    EXPECT_NEAR(hinge->angle(), 45, 2.f);
}

TEST_F(JointTest, ConnectedMassScaleMakesTheOtherSideImmovable) {
    struct Case {
        float connectedMassScale;
        float expectedA, expectedB;  // speeds along x once the joint has acted
    };
    // Two equal masses share the speed of 2, which gives 1 each. With the scale at 1000 the caught
    // body acts as if it were about 1000 times heavier, and both end up near 0.
    const Case cases[] = {{1, 1, 1}, {1000, 0, 0}};
    for (const Case& c : cases) {
        GameObject* a = floating("Catcher", Vec3(0, 5, 0));
        GameObject* b = floating("Caught", Vec3(1, 5, 0));
        auto* j = a->addComponent<CharacterJoint>();
        j->setConnectedBody(body(b));
        // The anchor lies midway between the bodies, which are 1 apart.
        j->setAnchor(Vec3(0.5f, 0, 0));
        j->setConnectedMassScale(c.connectedMassScale);
        body(a)->setVelocity(Vec3(2, 0, 0));
        stepPhysics(5);
        EXPECT_NEAR(body(a)->velocity().x, c.expectedA, 0.05f) << c.connectedMassScale;
        EXPECT_NEAR(body(b)->velocity().x, c.expectedB, 0.05f) << c.connectedMassScale;
        Engine::destroyImmediate(a);
        Engine::destroyImmediate(b);
    }
}

TEST_F(JointTest, MassScaleLetsALightCatcherHangOnAHeavyBody) {
    ground();
    GameObject* heavy = box("Giant", Vec3(0, 0.5f, 0), Vec3(1), 100);
    GameObject* bird = sphere("Bird", Vec3(0, 1.3f, 0), 0.2f, 0.03f);
    auto* j = bird->addComponent<CharacterJoint>();
    j->setConnectedBody(body(heavy));
    // The bird weighs 0.03 against 100. The scale makes the joint treat the heavy body as heavier
    // still, so the bird's pull does not stir it.
    j->setConnectedMassScale(1000);
    j->setEnableProjection(true);
    for (int i = 0; i < 100; ++i) {
        // An acceleration of 30 is about three times gravity, so the bird strains upward against
        // the joint on every step.
        body(bird)->addForce(Vec3(0, 30, 0), ForceMode::Acceleration);
        stepPhysics();
    }
    EXPECT_NEAR(heavy->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::distance(bird->transform()->position(), Vec3(0, 1.3f, 0)), 0, 0.1f);
}

TEST_F(JointTest, EnableCollisionDecidesWhetherJoinedBodiesTouch) {
    for (bool collide : {false, true}) {
        GameObject* a = floating("A", Vec3(0, 5, 0));
        // The boxes are 0.4 wide and 0.3 apart, so they overlap by 0.1. If they may collide, B is
        // pushed out along x; otherwise nothing moves it.
        GameObject* b = floating("B", Vec3(0.3f, 5, 0));  // overlapping
        body(a)->setKinematic(true);
        auto* j = b->addComponent<ConfigurableJoint>();
        j->setConnectedBody(body(a));
        j->setEnableCollision(collide);
        stepPhysics(20);
        float gap = b->transform()->position().x;
        if (collide)
            EXPECT_GT(gap, 0.35f);
        else
            EXPECT_NEAR(gap, 0.3f, 1e-3f);
        Engine::destroyImmediate(a);
        Engine::destroyImmediate(b);
    }
}

TEST_F(JointTest, BreakForceBreaksAndDestroysTheJoint) {
    GameObject* anchor = box("Hook", Vec3(0, 5, 0));
    body(anchor)->setKinematic(true);
    GameObject* load = box("Load", Vec3(0, 4, 0), Vec3(0.5f), 10);
    auto* j = load->addComponent<FixedJoint>();
    j->setConnectedBody(body(anchor));
    j->setBreakForce(200);  // holds 10 kg (98 N)
    float heard = 0;
    // Stores the force passed to the callback, so the test can see that the joint broke above its
    // limit.
    j->onBreak = [&](float f) { heard = f; };
    Ref<Joint> ref(j);
    stepPhysics(20);
    EXPECT_TRUE(ref);
    EXPECT_NEAR(load->transform()->position().y, 4, 0.02f);
    // At 40 kg the weight is about 392 N, beyond the limit of 200, so the joint must break and
    // destroy itself.
    body(load)->setMass(40);
    stepPhysics(20);
    EXPECT_FALSE(ref);
    EXPECT_GT(heard, 200);
    EXPECT_LT(load->transform()->position().y, 3.5f);
}

TEST_F(JointTest, SlerpDriveTurnsTowardTheTarget) {
    GameObject* base = floating("Base", Vec3(0, 5, 0));
    body(base)->setKinematic(true);
    GameObject* arm = floating("Arm", Vec3(1, 5, 0));
    auto* j = arm->addComponent<ConfigurableJoint>();
    j->setConnectedBody(body(base));
    j->setAnchor(Vec3(-0.5f, 0, 0));
    // The three linear axes are locked to keep the anchor in place, which leaves turning to the
    // drive.
    j->setMotion(ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked);
    j->setTargetRotation(angleAxis(40, Vec3(0, 0, 1)));
    j->setSlerpDrive({400, 40});
    stepPhysics(100);
    // The rotation is taken between the two bodies as the joint measures it, the same terms in
    // which the target of 40 degrees was set.
    Quat rel = j->relativeRotation(body(arm)->rotation(), body(base)->rotation());
    EXPECT_NEAR(glm::degrees(glm::angle(rel)), 40, 1.5f);
    // The arm's anchor end must still be at its starting point, 1 - 0.5 = 0.5 along x.
    EXPECT_NEAR(glm::distance(arm->transform()->transformPoint(Vec3(-0.5f, 0, 0)), Vec3(0.5f, 5, 0)), 0, 0.01f);
}

TEST_F(JointTest, ProjectionPullsADriftingBodyBack) {
    GameObject* hook = box("Hook", Vec3(0, 5, 0));
    body(hook)->setKinematic(true);
    GameObject* heavy = sphere("Heavy", Vec3(0, 4, 0), 0.3f, 1000);
    auto* j = heavy->addComponent<ConfigurableJoint>();
    j->setConnectedBody(body(hook));
    j->setMotion(ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked);
    j->setProjectionMode(JointProjectionMode::PositionAndRotation);
    // Projection moves the body back once it strays further than this; the final check allows
    // slightly more than the 0.001.
    j->setProjectionDistance(0.001f);
    // A mass of 1000 at this speed is meant to pull the joint apart within a step, so that
    // projection has something to correct.
    body(heavy)->setVelocity(Vec3(0, -200, 0));
    stepPhysics(3);
    EXPECT_NEAR(heavy->transform()->position().y, 4, 0.0015f);
}

TEST_F(JointTest, JointWithoutABodyIsReportedOnce) {
    GameObject* g = GameObject::create("Loose");
    g->addComponent<HingeJoint>();
    // Several steps are run to show that the problem is not logged again on each of them.
    stepPhysics(3);
    EXPECT_EQ(countProblems("needs a Rigidbody"), 1);
}

TEST_F(JointTest, DestroyingTheConnectedBodyDropsTheJoint) {
    GameObject* a = box("A", Vec3(0, 5, 0));
    body(a)->setKinematic(true);
    GameObject* b = box("B", Vec3(0, 4, 0));
    b->addComponent<FixedJoint>()->setConnectedBody(body(a));
    stepPhysics(10);
    EXPECT_NEAR(b->transform()->position().y, 4, 0.02f);
    // The joint loses its other end, so B must fall freely instead of staying tied to a body that
    // is gone.
    Engine::destroyImmediate(a);
    stepPhysics(10);
    EXPECT_LT(b->transform()->position().y, 3.8f);
}

}  // namespace
}  // namespace wc::test

namespace wc::test {
namespace {

TEST_F(JointTest, DestroyingTheJointLetsGo) {
    GameObject* hook = box("Hook", Vec3(0, 5, 0));
    body(hook)->setKinematic(true);
    GameObject* load = box("Load", Vec3(0, 4, 0));
    auto* j = load->addComponent<HingeJoint>();
    j->setConnectedBody(body(hook));
    stepPhysics(10);
    EXPECT_NEAR(load->transform()->position().y, 4, 0.02f);
    // The joint is given up through destroy, not destroyImmediate; the 20 steps that follow must
    // see the load released and falling.
    Engine::destroy(j);
    stepPhysics(20);
    EXPECT_LT(load->transform()->position().y, 3.5f);
}

}  // namespace
}  // namespace wc::test
