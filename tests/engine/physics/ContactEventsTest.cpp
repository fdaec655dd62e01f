/*
 * Checks which contact and trigger hooks fire, how often, and what each side is told. Recorder
 * components on the objects log the hooks they receive; the tests step the physics world, move or
 * change objects between steps, and then count the entries. An enter is expected once per touch, a
 * stay on the steps after it and an exit once when the touch ends, including when a partner is
 * switched off or the pair is ignored.
 */
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/EventRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class ContactEventsTest : public PhysicsTest {};

TEST_F(ContactEventsTest, ALandingBoxEntersOnceStaysAndExitsWhenLifted) {
    GameObject* g = ground();
    auto* groundLog = g->addComponent<EventRecorder>();
    // The half size of 0.25 leaves 2 - 0.25 = 1.75 to fall before the box touches the ground at y
    // = 0.
    GameObject* b = box("Box", Vec3(0, 2, 0), Vec3(0.5f), 2);
    auto* boxLog = b->addComponent<EventRecorder>();
    stepPhysics(60);
    EXPECT_EQ(boxLog->count("contactEnter"), 1);
    EXPECT_EQ(groundLog->count("contactEnter"), 1);
    EXPECT_GT(boxLog->count("contactStay"), 10);
    EXPECT_EQ(boxLog->count("contactExit"), 0);
    const Collision& hit = boxLog->first("contactEnter")->collision;
    EXPECT_EQ(hit.gameObject, g);
    // The ground has no body, so the box is told of none, while the ground's own record names the
    // box's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Landing speed after a 1.75 m fall, seen from the box: the ground comes up at it.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.75f), 0.3f);
    EXPECT_GT(hit.impulse.y, 0);
    ASSERT_GT(hit.contactCount(), 0);
    // Normals point toward the side that gets the report: up for the box, down for the ground. The
    // impulse changes sign in the same way.
    EXPECT_NEAR(glm::distance(hit.contacts[0].normal, Vec3(0, 1, 0)), 0, 1e-3f);
    EXPECT_EQ(hit.contacts[0].thisCollider, b->getComponent<Collider>());
    EXPECT_EQ(hit.contacts[0].otherCollider, g->getComponent<Collider>());
    const Collision& seenByGround = groundLog->first("contactEnter")->collision;
    EXPECT_EQ(seenByGround.rigidbody, body(b));
    EXPECT_LT(seenByGround.impulse.y, 0);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3f);

    // Setting the position lifts the box off in one go, which must end the contact once for both
    // sides.
    body(b)->setPosition(Vec3(0, 5, 0));
    stepPhysics(2);
    EXPECT_EQ(boxLog->count("contactExit"), 1);
    EXPECT_EQ(groundLog->count("contactExit"), 1);
    EXPECT_EQ(boxLog->count("contactEnter"), 1);
}

// Debris nobody hears is still followed: a listener that joins while it touches hears
// the stay, not an enter, and then the exit; even when a part left in the same frame, so
// the object holds as many components as before.
TEST_F(ContactEventsTest, AListenerJoiningDebrisMidContactHearsTheStayAndTheExit) {
    ground();
    GameObject* b = box("Box", Vec3(0, 0.3f, 0), Vec3(0.5f), 2);
    auto* sensor = b->addComponent<SphereCollider>();
    sensor->setRadius(0.1f);
    sensor->setTrigger(true);
    // The box settles on the ground while neither side has a recorder.
    stepPhysics(30);
    // The sensor leaves and the recorder joins with no step in between, so the number of
    // components is the same at the next step.
    Engine::destroyImmediate(sensor);
    auto* log = b->addComponent<EventRecorder>();
    stepPhysics(3);
    EXPECT_EQ(log->count("contactEnter"), 0);
    // One stay for each of the three steps since the recorder joined.
    EXPECT_EQ(log->count("contactStay"), 3);
    body(b)->setPosition(Vec3(0, 5, 0));
    stepPhysics(2);
    EXPECT_EQ(log->count("contactExit"), 1);
    EXPECT_EQ(log->count("contactEnter"), 0);
}

TEST_F(ContactEventsTest, PartsReportToTheirObjectAndToTheBodyObject) {
    ground();
    GameObject* root = GameObject::create("Cart");
    root->transform()->setPosition(Vec3(0, 1, 0));
    root->addComponent<Rigidbody>();
    auto* rootLog = root->addComponent<EventRecorder>();
    GameObject* wheel = sphere("Wheel", Vec3(0, 0.6f, 0), 0.3f);
    // The helper gives the wheel a body of its own. Without removing it the wheel would not become
    // a part of the cart's body.
    Engine::destroyImmediate(body(wheel));
    wheel->setParent(root);
    auto* wheelLog = wheel->addComponent<EventRecorder>();
    stepPhysics(60);
    EXPECT_EQ(wheelLog->count("contactEnter"), 1);
    EXPECT_EQ(rootLog->count("contactEnter"), 1);
    // The cart's record still names the wheel's collider as the part that touched.
    EXPECT_EQ(rootLog->first("contactEnter")->collision.contacts[0].thisCollider, wheel->getComponent<Collider>());
}

TEST_F(ContactEventsTest, TriggersReportEnterAndExitOncePerPair) {
    // The zone spans y from -1 to 1 and, as a trigger, does not stop the ball that starts at 3.
    GameObject* zone = staticBox("Zone", Vec3(0, 0, 0), Vec3(2));
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<EventRecorder>();
    GameObject* b = sphere("Ball", Vec3(0, 3, 0), 0.2f);
    auto* ballLog = b->addComponent<EventRecorder>();
    stepPhysics(100);  // falls through the zone and on
    EXPECT_EQ(zoneLog->count("triggerEnter"), 1);
    EXPECT_EQ(zoneLog->count("triggerExit"), 1);
    EXPECT_EQ(ballLog->count("triggerEnter"), 1);
    EXPECT_EQ(ballLog->count("triggerExit"), 1);
    EXPECT_GT(zoneLog->count("triggerStay"), 0);
    EXPECT_EQ(zoneLog->first("triggerEnter")->other, "Ball");
    EXPECT_EQ(zoneLog->count("contactEnter"), 0);
}

TEST_F(ContactEventsTest, KinematicBodiesSetOffTriggersButMeetStaticsSilently) {
    struct Case {
        bool targetIsTrigger;
        bool expectTrigger, expectContact;
    };
    // Decided: a kinematic body and a static collider pass through each other
    // without contact events; triggers fire for kinematic bodies either way.
    const Case cases[] = {{true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        GameObject* target = staticBox("Target", Vec3(0, 0, 0), Vec3(1));
        target->getComponent<BoxCollider>()->setTrigger(c.targetIsTrigger);
        auto* targetLog = target->addComponent<EventRecorder>();
        GameObject* k = box("Mover", Vec3(-3, 0, 0), Vec3(0.5f));
        body(k)->setKinematic(true);
        for (int i = 0; i < 60; ++i) {
            // The mover goes from x = -3 to 2.9 in steps of 0.1. Half sizes of 0.5 and 0.25 make
            // it overlap the target between -0.75 and 0.75, so it enters and leaves within the
            // loop.
            body(k)->movePosition(Vec3(-3 + 0.1f * i, 0, 0));
            stepPhysics();
        }
        EXPECT_EQ(targetLog->count("triggerEnter"), c.expectTrigger ? 1 : 0);
        EXPECT_EQ(targetLog->count("triggerExit"), c.expectTrigger ? 1 : 0);
        EXPECT_EQ(targetLog->count("contactEnter"), c.expectContact ? 1 : 0);
        // Both objects go before the next case, which builds its own pair in the same place.
        Engine::destroyImmediate(target);
        Engine::destroyImmediate(k);
    }
}

// Here the trigger is on the moving side and the static post is an ordinary collider; the pair
// must still be found.
TEST_F(ContactEventsTest, AKinematicTriggerOnABodyFindsStaticColliders) {
    staticBox("Post", Vec3(0, 0, 0), Vec3(0.5f));
    GameObject* k = box("Sensor", Vec3(-3, 0, 0), Vec3(0.5f));
    k->getComponent<BoxCollider>()->setTrigger(true);
    body(k)->setKinematic(true);
    auto* log = k->addComponent<EventRecorder>();
    for (int i = 0; i < 60; ++i) {
        body(k)->movePosition(Vec3(-3 + 0.1f * i, 0, 0));
        stepPhysics();
    }
    EXPECT_EQ(log->count("triggerEnter"), 1);
    EXPECT_EQ(log->count("triggerExit"), 1);
    EXPECT_EQ(log->first("triggerEnter")->other, "Post");
}

TEST_F(ContactEventsTest, StaticTriggerAndStaticColliderStayQuiet) {
    GameObject* zone = staticBox("Zone", Vec3(0, 0, 0), Vec3(2));
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* log = zone->addComponent<EventRecorder>();
    staticBox("Rock", Vec3(0, 0, 0), Vec3(0.5f));
    stepPhysics(5);
    // The shapes overlap, but neither has a body, so no hook of any kind may fire.
    EXPECT_EQ(log->log.size(), 0u);
}

TEST_F(ContactEventsTest, InactiveAndDisabledGetNoneAndPartnersExit) {
    GameObject* g = ground();
    auto* groundLog = g->addComponent<EventRecorder>();
    // With its half size of 0.25 the box starts exactly on the ground and touches without a fall.
    GameObject* b = box("Box", Vec3(0, 0.25f, 0), Vec3(0.5f));
    auto* boxLog = b->addComponent<EventRecorder>();
    stepPhysics(5);
    ASSERT_EQ(groundLog->count("contactEnter"), 1);
    b->setActive(false);
    stepPhysics(5);
    EXPECT_EQ(groundLog->count("contactExit"), 1);
    // The box was already inactive when the contact ended, so just its partner hears the exit.
    EXPECT_EQ(boxLog->count("contactExit"), 0);
    size_t boxEvents = boxLog->log.size();
    b->setActive(true);
    // The recorder is disabled before the next step, so the new contact cannot reach it. The box's
    // collider is still on, which gives the ground its second enter.
    b->getComponent<EventRecorder>()->setEnabled(false);
    stepPhysics(5);
    EXPECT_EQ(boxLog->log.size(), boxEvents);  // a disabled listener hears nothing
    EXPECT_EQ(groundLog->count("contactEnter"), 2);
}

TEST_F(ContactEventsTest, IgnoredPairsStopTouchingUntilAllowedAgain) {
    GameObject* g = ground();
    GameObject* b = box("Box", Vec3(0, 0.25f, 0), Vec3(0.5f));
    auto* log = b->addComponent<EventRecorder>();
    stepPhysics(5);
    Physics::ignoreCollision(b->getComponent<Collider>(), g->getComponent<Collider>());
    // The arguments are swapped on purpose: an ignored pair has no order.
    EXPECT_TRUE(Physics::getIgnoreCollision(g->getComponent<Collider>(), b->getComponent<Collider>()));
    stepPhysics(5);
    EXPECT_EQ(log->count("contactExit"), 1);
    // The box rested at 0.25, so a lower position shows that it sinks through the ground.
    EXPECT_LT(b->transform()->position().y, 0.2f);
    Physics::ignoreCollision(b->getComponent<Collider>(), g->getComponent<Collider>(), false);
    // The box is inside the ground by now. It is lifted out and its speed cleared, so that it
    // lands from above as a new contact.
    body(b)->setPosition(Vec3(0, 1, 0));
    body(b)->setVelocity(Vec3(0));
    stepPhysics(60);
    EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.05f);
    EXPECT_EQ(log->count("contactEnter"), 2);
}

TEST_F(ContactEventsTest, AHandlerMayDestroyThePartner) {
    struct Destroyer : Component {
        // The partner is destroyed in the middle of the event delivery, while it has a recorder
        // due to hear of the same contact.
        void onContactEnter(const Collision& c) override { Engine::destroyImmediate(c.gameObject); }
    };
    ground()->addComponent<Destroyer>();
    GameObject* b = box("Box", Vec3(0, 1, 0), Vec3(0.5f));
    // The reference turns false once the box is destroyed, which a plain pointer could not show.
    Ref<GameObject> ref(b);
    b->addComponent<EventRecorder>();
    stepPhysics(60);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace wc::test
