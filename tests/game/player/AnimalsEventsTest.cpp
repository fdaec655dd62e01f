/*
 * Tests the spawn events that animals raise and the scene triggers that react to animals. The
 * first fixture works on the event list alone, with Counter components as listeners whose totals
 * show which handlers ran. The second loads a trigger with a hidden object and a kinematic crate,
 * then reaches it in two ways: by reporting a gorilla spawn near it, or by putting an animal with
 * a collider inside its sphere. The events are static and shared between tests, so the event tests
 * end with an empty list.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/AnimalsTrigger.h"
#include "game/player/CalledAnimal.h"
#include "tests/game/player/PlayerScene.h"

namespace game::test {

class Counter : public wc::Component {
public:
    // hit adds 1 and hitOther adds 100, so one total tells how often each of them ran: 102 is two
    // hits and one hitOther.
    int n = 0;
    void hit() { ++n; }
    void hitOther() { n += 100; }
    void unsubscribeAndHit() {
        // Each call takes out one entry, so an object subscribed twice needs two calls before it
        // is gone from the list.
        AnimalsEventsManager::OnGorillaSpawnNA.remove(this, &Counter::unsubscribeAndHit);
        ++n;
    }
};

class AnimalsEventsTest : public PlayerScene {};

TEST_F(AnimalsEventsTest, AListenerAddedTwiceIsCalledTwiceAndRemoveTakesTheLastEqualEntry) {
    Counter* c = wc::GameObject::create("C")->addComponent<Counter>();
    auto& ev = AnimalsEventsManager::OnGorillaSpawnNA;
    ev.add(c, &Counter::hit);
    ev.add(c, &Counter::hitOther);
    ev.add(c, &Counter::hit);
    ev.raise();
    EXPECT_EQ(c->n, 102);
    ev.remove(c, &Counter::hit);
    ev.remove(c, &Counter::unsubscribeAndHit);  // never added: nothing
    c->n = 0;
    ev.raise();
    // One hit entry is left beside hitOther: 1 + 100.
    EXPECT_EQ(c->n, 101);
    ev.remove(c, &Counter::hit);
    ev.remove(c, &Counter::hitOther);
    EXPECT_EQ(ev.count(), 0);
    ev.raise();  // no listener: nothing
}

TEST_F(AnimalsEventsTest, ChangesDuringARaiseCountFromTheNextRaiseAndGoneListenersAreSkipped) {
    Counter* a = wc::GameObject::create("A")->addComponent<Counter>();
    Counter* b = wc::GameObject::create("B")->addComponent<Counter>();
    auto& ev = AnimalsEventsManager::OnGorillaSpawnNA;
    ev.add(a, &Counter::unsubscribeAndHit);
    ev.add(a, &Counter::unsubscribeAndHit);
    ev.add(b, &Counter::hit);
    ev.raise();
    EXPECT_EQ(a->n, 2);  // both entries were subscribed at the raise
    // The listener is destroyed without being removed first. The next raise has to skip its entry,
    // and the count afterwards is 0.
    wc::Engine::destroyImmediate(b->gameObject());
    ev.raise();
    EXPECT_EQ(a->n, 2);
    EXPECT_EQ(ev.count(), 0);
}

class AnimalsTriggerTest : public PlayerScene {
protected:
    AnimalsTrigger* trigger(bool removeOnActivate) {
        load(json::array({{{"name", "Trigger"},
                           {"position", {0, 0, 10}},
                           {"components",
                            {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                             {{"type", "AnimalsTrigger"}, {"removeThisOnActivate", removeOnActivate},
                              {"activateObjects", {"Hidden"}}, {"bodiesToSetDynamic", {"Crate:Rigidbody"}}}}}},
                          {{"name", "Hidden"}, {"active", false}},
                          {{"name", "Crate"}, {"position", {5, 3, 10}},
                           {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "BoxCollider"}}}}}}));
        return wc::GameObject::find("Trigger")->getComponent<AnimalsTrigger>();
    }
    // An animal with a body can be noticed by physics; one without can reach the trigger through
    // the spawn event alone. The body is kinematic, so gravity does not pull the animal out of the
    // sphere while frames are stepped.
    CalledAnimal* animal(AnimalType t, const wc::Vec3& p, bool body) {
        wc::GameObject* go = wc::GameObject::create("Animal");
        go->transform()->setPosition(p);
        if (body) {
            go->addComponent<wc::Rigidbody>()->setKinematic(true);
            go->addComponentByName("SphereCollider");
        }
        CalledAnimal* a = go->addComponent<CalledAnimal>();
        a->animalType = t;
        return a;
    }
};

TEST_F(AnimalsTriggerTest, AGorillaLandingWithin2mFiresItAndOneAt2_1mDoesNot) {
    AnimalsTrigger* t = trigger(true);
    // The trigger stands at (0, 0, 10), so these x values are the distances to it: 2.1 m is
    // outside the 2 m reach and 1.9 m is inside.
    AnimalsEventsManager::TriggerManager::TriggerGorillaSpawn(animal(AnimalType::Gorilla, {2.1f, 0, 10}, false));
    EXPECT_FALSE(t->activated);
    AnimalsEventsManager::TriggerManager::TriggerGorillaSpawn(animal(AnimalType::Gorilla, {1.9f, 0, 10}, false));
    EXPECT_TRUE(t->activated);
    // find() skips inactive objects, so getting "Hidden" back shows that it was switched on.
    EXPECT_TRUE(wc::GameObject::find("Hidden"));
    EXPECT_FALSE(wc::GameObject::find("Crate")->getComponent<wc::Rigidbody>()->isKinematic());
    // The trigger fires within the event call, but its object is checked for removal after a frame
    // has run.
    step();
    EXPECT_EQ(wc::GameObject::find("Trigger"), nullptr);
    EXPECT_TRUE(AnimalsTrigger::allAnimalsTriggers().empty());
}

TEST_F(AnimalsTriggerTest, ABeeEnteringFiresItOnceAndAGroupCopyDoesNot) {
    AnimalsTrigger* t = trigger(false);
    wc::GameObject* copy = animal(AnimalType::Eagle, {0, 0, 10}, true)->gameObject();
    wc::Engine::destroyImmediate(copy->getComponent<CalledAnimal>());  // a group copy has no main component
    step(3);
    EXPECT_FALSE(t->activated);
    animal(AnimalType::Special, {0, 0.2f, 10}, true);
    step(3);
    EXPECT_TRUE(t->activated);
    // Hidden again by hand, so that a second firing would show up as "Hidden" being found.
    wc::GameObject::find("Hidden")->setActive(false);
    animal(AnimalType::Elephant, {0, 0.4f, 10}, true);
    step(3);
    EXPECT_TRUE(wc::GameObject::find("Trigger"));  // stays, never fires again
    EXPECT_FALSE(wc::GameObject::find("Hidden"));
}

}  // namespace game::test
