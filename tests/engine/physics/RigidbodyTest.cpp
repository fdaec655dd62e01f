/*
 * Checks how a Rigidbody moves, comparing simulated results with values worked out by hand for a
 * step of 0.02 s. A typical test builds a body, often turns gravity off to isolate one effect,
 * applies a force, velocity or setting, steps, and then reads the transform or the body. Later
 * tests cover sleeping, interpolation, inactive objects, and the storage and contact pools beneath
 * the Bullet world. The exact figures hold only while each frame makes one fixed step.
 */
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyStorage.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsLikeFreeFallWithSemiImplicitSteps) {
    GameObject* b = sphere("Ball", Vec3(0, 100, 0));
    const int n = 50;
    stepPhysics(n);
    // Velocity first, then position: y_n = y0 - g dt^2 n (n + 1) / 2.
    float g = -Physics::gravity().y;
    // Fifty steps of 0.02 s make one second. The stepped fall is 0.51 g against 0.5 g for the
    // continuous one, and that gap of 0.01 g fits the last check's tolerance of 0.02 g.
    float expected = 100.f - g * kStep * kStep * n * (n + 1) / 2.f;
    EXPECT_NEAR(b->transform()->position().y, expected, 1e-3f);
    EXPECT_NEAR(body(b)->velocity().y, -g * kStep * n, 1e-3f);
    // Against the continuous free fall of one second: within one step's worth.
    EXPECT_NEAR(b->transform()->position().y, 100.f - 0.5f * g * 1.f, g * kStep);
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, push 10 along x
    };
    // Force and Acceleration act over the step and give 0.1 and 0.2, while Impulse and
    // VelocityChange act at once and give 5 and 10. Only Force and Impulse are divided by the mass
    // of 2.
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2 * kStep},
        {ForceMode::Acceleration, 10.f * kStep},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        GameObject* g = sphere("Ball", Vec3(0, 10, 0), 0.5f, 2);
        body(g)->setUseGravity(false);
        body(g)->addForce(Vec3(10, 0, 0), c.mode);
        stepPhysics();
        EXPECT_NEAR(body(g)->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        // Every case uses the same spot, so a ball left behind would collide with the next one.
        Engine::destroyImmediate(g);
    }
}

TEST_F(RigidbodyTest, TorqueInAccelerationModeIgnoresInertia) {
    GameObject* g = box("Box", Vec3(0, 10, 0), Vec3(1, 2, 3), 5);
    body(g)->setUseGravity(false);
    // Angular drag would take a little off the spin during the step and blur the comparison. The
    // uneven box and its mass of 5 would give another speed if inertia counted.
    body(g)->setAngularDrag(0);
    body(g)->addTorque(Vec3(0, 2, 0), ForceMode::VelocityChange);
    stepPhysics();
    EXPECT_NEAR(body(g)->angularVelocity().y, 2.f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
    const float radius = 8;
    const float distances[] = {2, 4, 6, 9};
    std::vector<GameObject*> balls;
    for (float d : distances) {
        balls.push_back(sphere("Ball", Vec3(d, 50, 0), 0.2f, 2));
        body(balls.back())->setUseGravity(false);
    }
    for (GameObject* b : balls) body(b)->addExplosionForce(10, Vec3(0, 50, 0), radius, 0, ForceMode::Impulse);
    stepPhysics();
    for (size_t i = 0; i < balls.size(); ++i) {
        // The impulse fades with distance and is then divided by the mass of 2: at distance 2 the
        // speed is 10 * (1 - 2/8) / 2 = 3.75, at 4 it is 2.5, at 6 it is 1.25. The ball at 9 is
        // outside the radius and gets nothing.
        float expected = distances[i] > radius ? 0.f : 10.f * (1 - distances[i] / radius) / 2;
        EXPECT_NEAR(body(balls[i])->velocity().x, expected, 1e-4f) << distances[i];
        EXPECT_NEAR(body(balls[i])->velocity().y, 0, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ExplosionUpwardModifierLiftsTheDirection) {
    GameObject* b = sphere("Ball", Vec3(3, 0, 0), 0.2f, 1);
    body(b)->setUseGravity(false);
    // The modifier of 3 lowers the origin for the direction only. The speed is 5 * (1 - 0.3) =
    // 3.5, shared equally between x and y.
    body(b)->addExplosionForce(5, Vec3(0, 0, 0), 10, 3, ForceMode::VelocityChange);
    stepPhysics();
    Vec3 v = body(b)->velocity();
    // From (0, -3, 0) to the body: 45 degrees up; strength from the real distance 3.
    EXPECT_NEAR(v.x, v.y, 1e-4f);
    EXPECT_NEAR(glm::length(v), 5 * (1 - 3.f / 10), 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    GameObject* b = sphere("Ball", Vec3(0, 5, 0));
    // Gravity stays on, so only the frozen Y axis keeps the ball at its height. X is free and
    // covers about 0.2 in ten steps at speed 1.
    body(b)->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body(b)->addForce(Vec3(1, 0, 0), ForceMode::VelocityChange);
    stepPhysics(10);
    EXPECT_FLOAT_EQ(b->transform()->position().y, 5);
    EXPECT_GT(b->transform()->position().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicMovePositionCarriesTheObjectAndPushes) {
    ground();
    GameObject* pusher = box("Pusher", Vec3(-3, 0.5f, 0));
    body(pusher)->setKinematic(true);
    GameObject* crate = box("Crate", Vec3(0, 0.5f, 0));
    stepPhysics(20);
    for (int i = 0; i < 50; ++i) {
        // A new target is given before every step. Fifty moves of 0.1 take the pusher from -3 to
        // 2, and its reported velocity comes from the move: 0.1 / 0.02 = 5.
        body(pusher)->movePosition(body(pusher)->position() + Vec3(0.1f, 0, 0));
        stepPhysics();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 1.5f);
    EXPECT_NEAR(body(pusher)->velocity().x, 0.1f / kStep, 1e-2f);
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsADynamicBody) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    stepPhysics(5);
    Vec3 v = body(b)->velocity();
    // Writing the transform moves the body itself; otherwise the next step would put the object
    // back near its old place. The fall then continues from the speed it already had.
    b->transform()->setPosition(Vec3(5, 20, 0));
    stepPhysics();
    EXPECT_NEAR(b->transform()->position().x, 5, 1e-4f);
    EXPECT_GT(b->transform()->position().y, 19.5f);
    EXPECT_LT(body(b)->velocity().y, v.y);  // velocity kept through the teleport
}

TEST_F(RigidbodyTest, ContinuousModeIsRememberedWhileKinematic) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    body(b)->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body(b)->setKinematic(true);
    EXPECT_EQ(body(b)->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    body(b)->setKinematic(false);
    EXPECT_EQ(body(b)->collisionDetectionMode(), CollisionDetectionMode::Continuous);
}

TEST_F(RigidbodyTest, FastContinuousBodyDoesNotTunnelThroughAThinWall) {
    staticBox("Wall", Vec3(10, 0, 0), Vec3(0.1f, 10, 10));
    GameObject* fast = sphere("Bullet", Vec3(0, 0, 0), 0.05f);
    body(fast)->setUseGravity(false);
    body(fast)->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // At 400 units per second the ball covers 8 per step, from x = 8 to 16 on the second one. The
    // wall is only 0.1 thick, so checking end positions alone would miss it.
    body(fast)->setVelocity(Vec3(400, 0, 0));
    stepPhysics(10);
    EXPECT_LT(fast->transform()->position().x, 10.f);
}

TEST_F(RigidbodyTest, DragSlowsAndMaxAngularVelocityCaps) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    body(b)->setUseGravity(false);
    body(b)->setDrag(1);
    body(b)->setVelocity(Vec3(10, 0, 0));
    stepPhysics(50);
    // 1 / (1 + k dt) per step.
    EXPECT_NEAR(body(b)->velocity().x, 10 * std::pow(1 / (1 + kStep), 50.f), 1e-2f);
    body(b)->setMaxAngularVelocity(3);
    body(b)->setAngularVelocity(Vec3(0, 0, 50));
    // No step lies between setting and reading, so the cap has to apply when the velocity is set.
    EXPECT_NEAR(glm::length(body(b)->angularVelocity()), 3, 1e-4f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesUp) {
    ground();
    GameObject* b = box("Box", Vec3(0, 0.5f, 0));
    // Four simulated seconds give the box time to come to rest and fall asleep. The push
    // afterwards has to wake it at once, before any step.
    stepPhysics(200);
    EXPECT_TRUE(body(b)->isSleeping());
    body(b)->addForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(body(b)->isSleeping());
    stepPhysics(5);
    EXPECT_GT(b->transform()->position().y, 0.6f);
}

TEST_F(RigidbodyTest, NonPositiveMassIsReportedAndClamped) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    body(b)->setMass(0);
    EXPECT_EQ(countProblems("mass 0 is not positive"), 1);
    // Bullet treats a mass of zero as a static body, so the value must stay positive for the ball
    // to remain dynamic.
    EXPECT_GT(body(b)->mass(), 0);
}

TEST_F(RigidbodyTest, InterpolationDrawsBetweenSteps) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    body(b)->setUseGravity(false);
    body(b)->setInterpolation(RigidbodyInterpolation::Interpolate);
    body(b)->setVelocity(Vec3(1, 0, 0));
    stepPhysics(5);
    // Drawn one step behind the simulation, blended by the time since the last step.
    EXPECT_NEAR(b->transform()->position().x, 0.08f, 1e-4f);
    step(1, kStep / 2);  // no step in this frame: half way to the latest pose
    EXPECT_NEAR(b->transform()->position().x, 0.09f, 1e-4f);
    // The body reports the simulated position, five steps of 0.02, while the transform shows the
    // blended one.
    EXPECT_NEAR(body(b)->position().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace wc::test

namespace wc::test {
namespace {

TEST_F(RigidbodyTest, WithoutCollisionDetectionItFallsThroughButQueriesSeeIt) {
    ground();
    GameObject* b = box("Ghost", Vec3(0, 1, 0), Vec3(0.5f));
    body(b)->setDetectCollisions(false);
    stepPhysics(30);
    EXPECT_LT(b->transform()->position().y, -0.5f);
    RaycastHit hit;
    // The ray starts 3 to the left of wherever the box has fallen to and meets its face after
    // 2.75, within the reach of 5.
    ASSERT_TRUE(Physics::raycast(Ray(b->transform()->position() + Vec3(-3, 0, 0), Vec3(1, 0, 0)), hit, 5.f));
    EXPECT_EQ(hit.gameObject(), b);
    body(b)->setDetectCollisions(true);
    body(b)->setPosition(Vec3(0, 1, 0));
    // The speed gained in the fall would survive the move, so it is cleared to drop the box from
    // rest.
    body(b)->setVelocity(Vec3(0));
    stepPhysics(60);
    EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.05f);
}

TEST_F(RigidbodyTest, AnInactiveObjectsBodyStopsAndResumes) {
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    stepPhysics(10);
    float y = b->transform()->position().y;
    b->setActive(false);
    stepPhysics(10);
    EXPECT_FLOAT_EQ(b->transform()->position().y, y);
    b->setActive(true);
    stepPhysics(10);
    EXPECT_LT(b->transform()->position().y, y);
}

TEST_F(RigidbodyTest, BulletBodiesGiveTheirStorageBackWhenTheyLeave) {
    // Counts are compared with this baseline, so bodies that already exist do not matter.
    const int before = BodyStorage::inUse();
    std::vector<GameObject*> made;
    for (int i = 0; i < 70; ++i) made.push_back(sphere("Ball", Vec3(float(i), 10, 0)));  // more than one block
    EXPECT_EQ(BodyStorage::inUse(), before + 70);
    made[3]->getComponent<Rigidbody>()->setEnabled(false);
    EXPECT_EQ(BodyStorage::inUse(), before + 69);
    // The disabled ball has already given its place back. Destroying it must not give it back
    // again, or the count would end below the baseline.
    for (GameObject* g : made) Engine::destroyImmediate(g);
    EXPECT_EQ(BodyStorage::inUse(), before);
    // A place given back serves the next body, which simulates like any other.
    GameObject* b = sphere("Ball", Vec3(0, 10, 0));
    stepPhysics(5);
    EXPECT_LT(b->transform()->position().y, 10.f);
    EXPECT_EQ(BodyStorage::inUse(), before + 1);
}

TEST_F(RigidbodyTest, MoreRestingContactsThanThePoolsHoldAllHold) {
    ground(30);
    std::vector<GameObject*> balls;
    const int side = 30;  // 900 balls, each touching the ground
    // Balls of radius 0.25 stand 1.5 apart, so they touch only the ground and each makes its own
    // contact pair. They span -27 to 16.5 on both axes, inside the ground's 30, and start 0.05
    // above their resting height.
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) balls.push_back(sphere("Ball", Vec3(x * 1.5f - 27, 0.3f, z * 1.5f - 27), 0.25f));
    stepPhysics(30);
    // Shows that the pool really was exceeded; without this the heights below could pass with the
    // pool never filled.
    EXPECT_GT(PhysicsWorld::world()->getDispatcher()->getNumManifolds(), PhysicsWorld::kContactPoolSize);
    for (GameObject* b : balls) ASSERT_NEAR(b->transform()->position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace wc::test
