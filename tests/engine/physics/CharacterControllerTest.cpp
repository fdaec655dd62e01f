/*
 * Moves a capsule character through a physics world and checks where it stops, which contact flags
 * it reports and how triggers, bodies and rays meet it. The tests pass in each displacement
 * themselves, falling included, and step the physics world where other objects must react.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterController* walker(const Vec3& feet) {
        GameObject* g = GameObject::create("Walker");
        g->transform()->setPosition(feet);
        auto* c = g->addComponent<CharacterController>();
        // Raising the capsule centre by 1 puts the object's position at the feet.
        c->setCenter(Vec3(0, 1, 0));
        return c;
    }
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndIsGrounded) {
    ground();
    CharacterController* c = walker(Vec3(0, 3, 0));
    for (int i = 0; i < 60; ++i) {
        c->move(Vec3(0, -9.8f * kStep, 0));
        stepPhysics();
    }
    EXPECT_TRUE(c->isGrounded());
    EXPECT_TRUE(hasFlag(c->collisionFlags(), CollisionFlags::Below));
    // The capsule comes to rest its skin width above the ground, not flush with it.
    EXPECT_NEAR(c->transform()->position().y, c->skinWidth(), 0.02f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    ground();
    staticBox("Wall", Vec3(2, 1, 0), Vec3(1, 2, 20));
    CharacterController* c = walker(Vec3(0, 0.1f, 0));
    // move deals with the wall by itself, without a physics step; 50 moves of 0.1 give 5 along z.
    for (int i = 0; i < 50; ++i) c->move(Vec3(0.1f, 0, 0.1f));
    Vec3 p = c->transform()->position();
    EXPECT_LT(p.x, 1.5f - 0.5f + 0.01f);  // stopped by the wall face at x = 1.5
    EXPECT_NEAR(p.z, 5.f, 0.2f);            // kept the motion along the wall
    EXPECT_TRUE(hasFlag(c->collisionFlags(), CollisionFlags::Sides));
    // No move had a downward part, so none of them found the ground.
    EXPECT_FALSE(c->isGrounded());
}

TEST_F(CharacterControllerTest, SetsOffTriggersAndStopsBodies) {
    ground();
    GameObject* pad = staticBox("Pad", Vec3(3, 1, 0), Vec3(1, 2, 1));
    pad->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = pad->addComponent<EventRecorder>();
    CharacterController* c = walker(Vec3(0, 0.1f, 0));
    // 30 moves of 0.1 lead to x = 3, inside the pad that spans 2.5 to 3.5; being a trigger, it
    // does not hold the walker back.
    for (int i = 0; i < 30; ++i) {
        c->move(Vec3(0.1f, 0, 0));
        stepPhysics();
    }
    EXPECT_EQ(log->count("triggerEnter"), 1);
    GameObject* ball = sphere("Ball", c->transform()->position() + Vec3(0, 4, 0), 0.2f);
    stepPhysics(60);
    EXPECT_GT(ball->transform()->position().y, 1.9f);  // resting on the capsule
}

TEST_F(CharacterControllerTest, RaysHitTheController) {
    CharacterController* c = walker(Vec3(0, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Ray(Vec3(-5, 1, 0), Vec3(1, 0, 0)), hit));
    EXPECT_EQ(hit.collider, c);
    // The ray starts at x = -5 and meets the capsule's side at x = -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace wc::test
