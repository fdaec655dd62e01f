/*
 * Tests the listeners that CollisionCallbacksHelper attaches to an object through relay
 * components, one kind for solid contacts and one for triggers. A test builds a fixed block,
 * registers lambdas on it, drops a second block with a Rigidbody and steps the physics. The
 * lambdas write to a shared log, and the final comparison covers which of them ran, how often and
 * in what order.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/CollisionCallbacksHelper.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {
namespace {

class CollisionCallbacksHelperTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        loadScene(nlohmann::json::array());
        // The fixed step equals the frame length passed by stepPhysics, so frames and physics
        // steps advance at the same rate and stepPhysics(60) covers 1.2 s.
        wc::Time::setFixedDeltaTime(kStep);
    }
    static constexpr float kStep = 0.02f;
    void stepPhysics(int n) { step(n, kStep); }

    // Builds a unit cube centred on pos. Without a Rigidbody it stays where it is put; with one it
    // falls. Ground at y -0.5 therefore has its top at 0, and a box at y 1 starts with its
    // underside half a unit above it.
    static wc::GameObject* block(const std::string& name, const wc::Vec3& pos, bool dynamic) {
        wc::GameObject* g = wc::GameObject::create(name);
        g->transform()->setPosition(pos);
        g->addComponent<wc::BoxCollider>()->setSize(wc::Vec3(1));
        if (dynamic) g->addComponent<wc::Rigidbody>();
        return g;
    }
    std::vector<std::string> calls_;
};

TEST_F(CollisionCallbacksHelperTest, TwoListenersShareOneRelayAndRunInOrder) {
    wc::GameObject* ground = block("Ground", wc::Vec3(0, -0.5f, 0), false);
    block("Box", wc::Vec3(0, 1, 0), true);
    CollisionCallbacksHelper::AddOnCollisionEnterCallback(ground, [&](const wc::Collision& c) {
        // The collision handed to a listener names the other party, so a listener on the ground
        // sees the box.
        calls_.push_back("first:" + c.gameObject->name());
    });
    CollisionCallbacksHelper::AddOnCollisionEnterCallback(ground, [&](const wc::Collision&) { calls_.push_back("second"); });
    EXPECT_EQ(ground->getComponents<CollisionCallbackHelper>().size(), 1u);
    stepPhysics(60);
    // One entry per listener also shows that a box resting on the ground does not raise the enter
    // event again on later steps.
    EXPECT_EQ(calls_, (std::vector<std::string>{"first:Box", "second"}));
}

TEST_F(CollisionCallbacksHelperTest, EnterListenersHearTheStartAndExitListenersTheEnd) {
    wc::GameObject* ground = block("Ground", wc::Vec3(0, -0.5f, 0), false);
    wc::GameObject* box = block("Box", wc::Vec3(0, 1, 0), true);
    CollisionCallbacksHelper::AddOnCollisionEnterCallback(ground, [&](const wc::Collision&) { calls_.push_back("enter"); });
    CollisionCallbacksHelper::AddOnCollisionExitCallback(ground, [&](const wc::Collision&) { calls_.push_back("exit"); });
    stepPhysics(60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter"}));
    // Lifting the body breaks the contact at once. Two steps, 0.04 s, are enough for the exit to
    // be reported and far too few for the box to fall back and add a second enter.
    box->getComponent<wc::Rigidbody>()->setPosition(wc::Vec3(0, 5, 0));
    stepPhysics(2);
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(CollisionCallbacksHelperTest, ARemovedListenerIsNotCalled) {
    wc::GameObject* ground = block("Ground", wc::Vec3(0, -0.5f, 0), false);
    block("Box", wc::Vec3(0, 1, 0), true);
    // The id returned by the add call is the handle for removing that one listener. The other
    // listener on the same relay must survive the removal.
    int id = CollisionCallbacksHelper::AddOnCollisionEnterCallback(ground, [&](const wc::Collision&) { calls_.push_back("gone"); });
    CollisionCallbacksHelper::AddOnCollisionEnterCallback(ground, [&](const wc::Collision&) { calls_.push_back("kept"); });
    CollisionCallbacksHelper::RemoveOnCollisionEnterCallback(ground, id);
    stepPhysics(60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept"}));
}

TEST_F(CollisionCallbacksHelperTest, EachRemoveLeavesAnEmptyRelayOfItsKindOnly) {
    struct Case {
        // The four remove functions have the same signature, so one table can drive them all.
        void (*remove)(wc::GameObject*, int);
        bool contactRelay;
    };
    const Case cases[] = {
        {&CollisionCallbacksHelper::RemoveOnCollisionEnterCallback, true},
        {&CollisionCallbacksHelper::RemoveOnCollisionExitCallback, true},
        {&CollisionCallbacksHelper::RemoveOnTriggerEnterCallback, false},
        {&CollisionCallbacksHelper::RemoveOnTriggerExitCallback, false},
    };
    for (const Case& c : cases) {
        wc::GameObject* g = wc::GameObject::create("Bare");
        // The object is new and nothing was registered on it, so id 1 matches no listener. The
        // call still adds the relay it would search, and only the kind that belongs to its event.
        c.remove(g, 1);
        auto* contact = g->getComponent<CollisionCallbackHelper>();
        auto* trigger = g->getComponent<TriggerCallbackHelper>();
        EXPECT_EQ(contact != nullptr, c.contactRelay);
        EXPECT_EQ(trigger != nullptr, !c.contactRelay);
        if (contact) {
            EXPECT_EQ(contact->collisionEnterEvent.listenerCount() + contact->collisionExitEvent.listenerCount(), 0);
        }
        if (trigger) {
            EXPECT_EQ(trigger->triggerEnterEvent.listenerCount() + trigger->triggerExitEvent.listenerCount(), 0);
        }
    }
}

TEST_F(CollisionCallbacksHelperTest, ATriggerOverlapCallsOnlyTheTriggerLists) {
    wc::GameObject* zone = block("Zone", wc::Vec3(0, 0, 0), false);
    // As a trigger the zone does not stop the ball. From y 3 the ball has to drop 2 units to touch
    // the zone's top at 0.5, and 4 units to clear its underside at -0.5.
    zone->getComponent<wc::BoxCollider>()->setTrigger(true);
    block("Ball", wc::Vec3(0, 3, 0), true);
    // The contact listeners are registered only to show that they stay silent during a trigger
    // overlap.
    CollisionCallbacksHelper::AddOnCollisionEnterCallback(zone, [&](const wc::Collision&) { calls_.push_back("contact"); });
    CollisionCallbacksHelper::AddOnCollisionExitCallback(zone, [&](const wc::Collision&) { calls_.push_back("contactExit"); });
    CollisionCallbacksHelper::AddOnTriggerEnterCallback(zone, [&](wc::Collider* other) {
        calls_.push_back("enter:" + other->gameObject()->name());
    });
    CollisionCallbacksHelper::AddOnTriggerExitCallback(zone, [&](wc::Collider*) { calls_.push_back("exit"); });
    // Enter and exit listeners of one kind share a relay, so four registrations leave two
    // components.
    EXPECT_EQ(zone->getComponents<TriggerCallbackHelper>().size(), 1u);
    EXPECT_EQ(zone->getComponents<CollisionCallbackHelper>().size(), 1u);
    stepPhysics(100);  // falls through the zone and on
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter:Ball", "exit"}));
}

TEST_F(CollisionCallbacksHelperTest, AMissingObjectIsLoggedAndGetsNoListener) {
    allowProblem("no object to watch");
    // An id of 0 tells the caller that nothing was registered. The add and the remove each log the
    // problem once, which makes the two counted below.
    EXPECT_EQ(CollisionCallbacksHelper::AddOnTriggerEnterCallback(nullptr, [](wc::Collider*) {}), 0);
    CollisionCallbacksHelper::RemoveOnCollisionExitCallback(nullptr, 1);
    EXPECT_EQ(countProblems("no object to watch"), 2);
}

}  // namespace
}  // namespace game::test
