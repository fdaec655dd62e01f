/*
 * Checks what an eagle catches, how long it carries, how it lets go, and which flyers press the
 * eagle button. Most tests launch an eagle and then hand it a contact built by touch(), so what it
 * meets does not depend on flight; others let it fly by itself. The character counts the flying
 * animals that hold it, and many checks follow that number through catch, release, a beaten-off
 * eagle and a group copy. The button tests build on the same fixture and call the trigger handler
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/Puppet.h"
#include "game/animals/Eagle.h"
#include "game/animals/EagleInGroup.h"
#include "game/animals/EagleTriggerBtn.h"
#include "game/characters/Character.h"
#include "game/player/Player.h"
#include "tests/support/game/CharacterTest.h"
#include "tests/support/game/FakeAnimals.h"

namespace game::test {

using nlohmann::json;

class EagleTest : public CharacterTest {
protected:
    // Takes the roots by value and adds the ground and a player 30 m back, out of the way of the
    // flights, which start near z = 0 and go forward.
    void load(json roots = json::array()) {
        roots.push_back(ground());
        roots.push_back(player({0, 0, -30}));
        loadLevel(roots);
    }
    // A called eagle at `at`, launched at `target`.
    Eagle* launch(const wc::Vec3& at, const wc::Vec3& target) {
        wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Eagle1"));
        // Not an ASSERT, since that needs a function returning void; the null return below ends
        // the work instead.
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        go->transform()->setPosition(at);
        // Activated after it is placed and before it is launched, so it does not start at the
        // template's own position.
        go->setActive(true);
        auto* e = go->getComponent<Eagle>();
        e->launchAtPos(target);
        return e;
    }
    // The contact the engine reports when the eagle touches `other`.
    static wc::Collision touch(wc::Collider* other) {
        // Filled by hand with a single contact at the other object's position. For a collider
        // without a body, rigidbody stays null, which is the case the capsule tests.
        wc::Collision c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        wc::ContactPoint p;
        p.point = other->transform()->position();
        p.otherCollider = other;
        c.contacts.push_back(p);
        return c;
    }
    static wc::Collider* colliderOf(wc::Rigidbody* b) {
        // Accepts a null body and returns null for it, as for a body without colliders; callers
        // that need a collider have to check.
        std::vector<wc::Collider*> cs = b ? b->attachedColliders() : std::vector<wc::Collider*>{};
        return cs.empty() ? nullptr : cs[0];
    }
    // Something an eagle can drag that is not a character. Its mass of 12 shows up in the expected
    // mass of the eagle that catches it.
    static json barrel(const std::string& name, const wc::Vec3& pos, const std::string& layer = "Default") {
        return {{"name", name},
                {"layer", layer},
                {"position", {pos.x, pos.y, pos.z}},
                {"components", json::array({{{"type", "EagleDragable"}},
                                            {{"type", "Rigidbody"}, {"mass", 12}},
                                            {{"type", "SphereCollider"}, {"radius", 0.4}}})}};
    }
};

TEST_F(EagleTest, TheFirstBodyItTouchesDecidesTheCatch) {
    // Enough lives to survive several catches, so the character is still alive for the later
    // cases.
    const json tough = {{"initLifes", 100000}};
    load(json::array({character("E", {0, 0, 10}, "Characters/Enemy", tough), barrel("Barrel", {3, 0.4f, 10}),
                      barrel("Bike", {-3, 0.4f, 10}, "Bike")}));
    Character* c = find("E");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->headBody);
    wc::Rigidbody* hips = c->ragwell->bodyForBone(wc::RagdollBone::Hips);
    struct Case {
        const char* what;
        wc::Collider* other;
        bool caught, head;
        float mass;
        bool hurts;
    };
    // The mass expected is the eagle's after the touch: 30 on the hips, and 30 + 12 = 42 with the
    // barrel. The barrel also counts as held by the head, though it hurts nobody. The bike differs
    // from the barrel in its layer and its place, and it is not caught.
    const Case cases[] = {
        {"head", colliderOf(c->headBody.get()), true, true, 115, true},
        {"hips", colliderOf(hips), true, false, 30, true},
        // A collider without a body: nothing to hold, no joint to the world.
        {"capsule", c->gameObject()->getComponent<wc::Collider>(), false, false, 0, false},
        {"barrel", wc::GameObject::find("Barrel")->getComponent<wc::Collider>(), true, true, 42, false},
        {"bike", wc::GameObject::find("Bike")->getComponent<wc::Collider>(), false, false, 0, false},
    };
    for (const Case& k : cases) {
        ASSERT_NE(k.other, nullptr) << k.what;
        Eagle* e = launch({0, 2, 0}, {0, 2, 10});
        // Read anew for each case, because the earlier catches have already taken lives.
        const float lives = c->lifes;
        e->onContactEnter(touch(k.other));
        EXPECT_EQ(e->sticked, k.caught) << k.what;
        EXPECT_EQ(bool(e->stickJoint), k.caught) << k.what;
        // Without a catch there is no joint, so the checks that read through it have to be
        // skipped.
        if (k.caught) {
            EXPECT_EQ(e->stickedToHead, k.head) << k.what;
            EXPECT_FLOAT_EQ(e->body()->mass(), k.mass) << k.what;
            EXPECT_EQ(e->stickJoint->connectedBody(), k.other->attachedRigidbody()) << k.what;
        }
        const float lost = lives - c->lifes;
        if (k.hurts) {
            // A catch costs between 4 and 7 lives, both included, so a range is checked and not
            // one number.
            EXPECT_GE(lost, 4.f) << k.what;
            EXPECT_LE(lost, 7.f) << k.what;
            EXPECT_EQ(e->catchedCharacter.get(), c) << k.what;
        } else {
            EXPECT_EQ(lost, 0) << k.what;
        }
        // Let go before the eagle is destroyed, so the character's count of holders is back at 0
        // for the next case and for the check after the loop.
        e->releaseFlyAnimal();
        wc::destroy(e->gameObject());
        step();
    }
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
}

TEST_F(EagleTest, ACaughtCharacterIsCarriedUpForItsTimeThenDroppedAndTheEagleGoesTwoSecondsLater) {
    load(json::array({character("E", {0, 0, 8})}));
    Character* c = find("E");
    // Aimed 0.3 m above the hips. Held through a reference, because the eagle destroys itself
    // later in the test.
    wc::Ref<Eagle> e(launch({0, 1.4f, 0}, c->hipsPos() + wc::Vec3(0, 0.3f, 0)));
    int frames = 0;
    // Stops at the catch, when the eagle is gone, or after 120 frames. The reference is tested
    // first, so a destroyed eagle is not read.
    while (e && !e->sticked && frames < 120) {
        step();
        ++frames;
    }
    ASSERT_TRUE(e && e->sticked) << "no catch within two seconds";
    EXPECT_EQ(c->numFlyAnimalsCathed, 1);
    // Taken at the moment of the catch, so the rise is measured from where the character was
    // seized.
    const float startY = c->hipsPos().y;
    stepSeconds(3.3f);
    // Still held 3.3 seconds after the catch and free at 3.6, which brackets the carrying time.
    EXPECT_TRUE(e->stickJoint);
    EXPECT_GT(c->hipsPos().y, startY + 1.5f);
    stepSeconds(0.3f);
    EXPECT_FALSE(e->stickJoint);
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
    EXPECT_TRUE(c->wasReleasedByFlyAnimal);
    stepSeconds(1.8f);
    // 5.4 seconds after the catch the eagle is still there; at 5.7 it is gone, about two seconds
    // after the release.
    EXPECT_TRUE(e);
    stepSeconds(0.3f);
    EXPECT_FALSE(e);
}

TEST_F(EagleTest, AnEagleThatCatchesNothingIsGoneTwoAndAHalfSecondsAfterItsLaunch) {
    load();
    // Aimed steeply upward in a level without characters, so that nothing can be caught.
    wc::Ref<Eagle> e(launch({0, 3, 0}, {0, 30, 10}));
    stepSeconds(2.4f);
    // Alive at 2.4 seconds and gone at 2.6, which brackets the two and a half.
    EXPECT_TRUE(e);
    stepSeconds(0.2f);
    EXPECT_FALSE(e);
}

TEST_F(EagleTest, ABeatenOffEagleLetsGoOnceAndCatchesNothingMore) {
    load(json::array({character("E", {0, 0, 10})}));
    Character* c = find("E");
    wc::Rigidbody* hips = c->ragwell->bodyForBone(wc::RagdollBone::Hips);
    wc::Ref<Eagle> beaten(launch({0, 2, 0}, {0, 2, 10}));
    beaten->onContactEnter(touch(colliderOf(c->headBody.get())));
    ASSERT_EQ(c->numFlyAnimalsCathed, 1);
    // Beaten back along -z. The release has to happen in this call, before a frame runs, while the
    // push shows in the velocity after the next step.
    beaten->onBeatOff({0, 0, -1}, 1000);
    EXPECT_TRUE(beaten->isDead);
    EXPECT_FALSE(beaten->stickJoint);
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
    step();
    EXPECT_LT(beaten->body()->velocity().z, 0);
    // A dead eagle touching a body it could otherwise catch must not form a new joint.
    beaten->onContactEnter(touch(colliderOf(hips)));
    EXPECT_FALSE(beaten->stickJoint);
    // A second eagle takes the character; the beaten one's carrying time runs out meanwhile
    // and does not let go of the other's catch.
    stepSeconds(1);
    Eagle* other = launch({1, 2, 0}, {1, 2, 10});
    other->onContactEnter(touch(colliderOf(hips)));
    ASSERT_EQ(c->numFlyAnimalsCathed, 1);
    // The beaten eagle caught about 3.7 seconds ago, so its time is over; the second caught 2.7
    // seconds ago and must still be holding. The check of stickLifetime confirms that the first
    // time really ran out.
    stepSeconds(2.7f);
    EXPECT_LE(beaten->stickLifetime, 0);
    EXPECT_EQ(c->numFlyAnimalsCathed, 1);
    EXPECT_TRUE(other->stickJoint);
    stepSeconds(1);
    // Now 3.7 seconds after its own catch, the second eagle lets go and the count returns to 0.
    EXPECT_FALSE(other->stickJoint);
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
}

TEST_F(EagleTest, AGroupCopyTellsNobodyOfItsCatchAndItsReleaseIsIgnored) {
    load(json::array({character("E", {0, 0, 10})}));
    Character* c = find("E");
    Eagle* main = launch({0, 2, 0}, {0, 2, 10});
    main->onContactEnter(touch(colliderOf(c->headBody.get())));
    ASSERT_EQ(c->numFlyAnimalsCathed, 1);
    wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Eagle1"));
    // Switched off while its component is exchanged, so the object does not become active with
    // both kinds of eagle on it.
    go->setActive(false);
    auto* copy = go->addComponent<EagleInGroup>();
    // Removed at once and not at a later point in the frame, because the object is activated again
    // two lines below.
    wc::Engine::destroyImmediate(go->getComponent<Eagle>());
    go->transform()->setPosition({2, 2, 0});
    go->setActive(true);
    copy->launchAtPos({2, 2, 10});
    copy->onContactEnter(touch(colliderOf(c->ragwell->bodyForBone(wc::RagdollBone::Hips))));
    EXPECT_TRUE(copy->sticked);
    // A copy has a fraction of the 30 that a called eagle has after catching the hips.
    EXPECT_FLOAT_EQ(copy->body()->mass(), 30 * EagleCarrier::kGiantMassShare);
    // Still 1 and not 2: the copy sticks to the character but does not register with it, so its
    // release must not subtract anything either.
    EXPECT_EQ(c->numFlyAnimalsCathed, 1);
    copy->releaseFlyAnimal();
    EXPECT_EQ(c->numFlyAnimalsCathed, 1);  // the called eagle still holds it
}

// Adds buttons and flyers to the eagle level. Touches are delivered by calling the button's
// handler, so the flyers need no flight and the buttons may share one place.
class EagleButtonTest : public EagleTest {
protected:
    static json eagleButton(const std::string& name, const wc::Vec3& pos) {
        // Three small bodies, 0.3 m apart, under ActivatedState; the button is expected to detach
        // their container and later empty it.
        json frags = json::array();
        for (int i = 0; i < 3; ++i)
            frags.push_back({{"name", "F" + std::to_string(i)},
                             {"position", {0.3 * i, 0.2, 0}},
                             {"components", json::array({{{"type", "Rigidbody"}},
                                                         {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}})}});
        // The children carry the names of the button's parts: the trigger, the state before, the
        // state after with the fragments, and the point to look at.
        return {{"name", name},
                {"position", {pos.x, pos.y, pos.z}},
                {"components", json::array({{{"type", "EagleTriggerBtn"}}})},
                {"children", json::array({{{"name", "Button"},
                                           {"position", {0, 1, 0}},
                                           {"components", json::array({{{"type", "BoxCollider"}, {"isTrigger", true}}})}},
                                          {{"name", "InitState"}},
                                          {{"name", "ActivatedState"},
                                           {"children", json::array({{{"name", "Fragments"}, {"children", frags}}})}},
                                          {{"name", "LookAtPoint"}, {"position", {0, 1, 0}}}})}};
    }
    static EagleTriggerBtn* buttonNamed(const std::string& name) {
        return wc::GameObject::find(name)->getComponent<EagleTriggerBtn>();
    }
    // A flyer of this kind, with a collider.
    static wc::Collider* flyer(const std::string& kind) {
        // The eagle's collider is on its own root. The other kinds get theirs on a child named
        // Wing, so the button has to look above the touched collider to find out who touched it.
        if (kind == "Eagle") {
            wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Eagle1"));
            go->setActive(true);
            return go->getComponent<wc::Collider>();
        }
        wc::GameObject* go = wc::GameObject::create(kind);
        wc::GameObject* part = wc::GameObject::create("Wing");
        part->setParent(go, false);
        if (kind == "EagleInGroup") go->addComponent<EagleInGroup>();
        else addAnimal(go, kind);
        return part->addComponent<wc::SphereCollider>();
    }
};

TEST_F(EagleButtonTest, TheCalledEagleOrABeePressesItOnceAGroupEagleDoesNot) {
    struct Case {
        const char* kind;
        bool presses;
    };
    const Case cases[] = {{"Eagle", true}, {"Bee", true}, {"EagleInGroup", false}};
    json roots = json::array();
    // The kind is part of the name, since buttonNamed tells the buttons apart by name alone.
    for (const Case& k : cases) roots.push_back(eagleButton(std::string("Btn") + k.kind, {0, 0, 10}));
    load(roots);
    for (const Case& k : cases) {
        EagleTriggerBtn* b = buttonNamed(std::string("Btn") + k.kind);
        ASSERT_FALSE(b->activatedState->activeSelf());
        // Starts the button by hand, which fixes the player's view on it.
        b->init();
        EXPECT_TRUE(Player::current()->isFixedLookAtPos);
        const wc::Vec3 was = b->button->transform()->localPosition();
        b->onBtnTriggerEnetr(flyer(k.kind));
        EXPECT_EQ(b->released, k.presses) << k.kind;
        // Long enough for the press to finish, which moves the button 0.3 along z, but too short
        // for the view to be freed.
        stepSeconds(0.35f);
        if (!k.presses) {
            EXPECT_EQ(b->button->transform()->localPosition(), was) << k.kind;
            // The button was not pressed, so nothing has freed the view; it is done here so that
            // the next case starts from the same state.
            Player::DisableFixLookAtPos();
            continue;
        }
        EXPECT_NEAR(b->button->transform()->localPosition().z, was.z + 0.3f, 0.01f) << k.kind;
        EXPECT_FALSE(b->initState->activeSelf());
        EXPECT_TRUE(b->activatedState->activeSelf());
        // The fragments leave the button's hierarchy, so they no longer move with it or depend on
        // its state.
        EXPECT_EQ(b->fragmentsCont->transform()->parent(), nullptr);
        EXPECT_TRUE(Player::current()->isFixedLookAtPos);
        stepSeconds(0.2f);
        // Still fixed at 0.35 seconds and free at 0.55, so the view stays a little longer than the
        // press itself.
        EXPECT_FALSE(Player::current()->isFixedLookAtPos) << k.kind;
        b->onBtnTriggerEnetr(flyer(k.kind));  // a second touch changes nothing
        stepSeconds(0.35f);
        // A second press would have moved the button on to 0.6.
        EXPECT_NEAR(b->button->transform()->localPosition().z, was.z + 0.3f, 0.01f) << k.kind;
        stepSeconds(3.5f);
        // About 4.4 seconds after the press the pieces are gone, while their container is still
        // there to be asked.
        EXPECT_EQ(b->fragmentsCont->transform()->childCount(), 0) << k.kind;
    }
}

}  // namespace game::test
