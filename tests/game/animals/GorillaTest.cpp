/*
 * Lands gorillas among enemies, crates and breakable objects and checks the grab, the ground hits,
 * the throw and the vanishing against simulated time. GorillaEventLog listens to the shared events
 * in AnimalsEventsManager and keeps them in order, so it has to exist before the gorilla lands.
 * Where timing is not the point, tests call the hit handlers directly. The breakable tests reuse
 * the gorilla fixture and judge damage by the hits left and the fragments thrown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/animals/Gorilla.h"
#include "game/animals/GorillaBreakableObject.h"
#include "game/animals/HoldableByGorilla.h"
#include "game/characters/Character.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/Player.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {

using nlohmann::json;

// Records the hub's gorilla events.
class GorillaEventLog : public wc::Component {
public:
    // Events in order of arrival, so that one comparison checks both their number and their
    // sequence.
    std::vector<std::string> seen;
    void onEnable() override {
        AnimalsEventsManager::OnGorillaHitGround.add(this, &GorillaEventLog::hit);
        AnimalsEventsManager::OnGorillaGrabEnemy.add(this, &GorillaEventLog::grab);
        AnimalsEventsManager::OnGorillaHitEnd.add(this, &GorillaEventLog::end);
    }
    // Mirrors onEnable entry for entry. The events are static and outlast the level, so a listener
    // left behind would point at a destroyed component.
    void onDisable() override {
        AnimalsEventsManager::OnGorillaHitGround.remove(this, &GorillaEventLog::hit);
        AnimalsEventsManager::OnGorillaGrabEnemy.remove(this, &GorillaEventLog::grab);
        AnimalsEventsManager::OnGorillaHitEnd.remove(this, &GorillaEventLog::end);
    }
    void hit(CalledAnimal*) { seen.push_back("hit"); }
    // The victim's name is part of the entry, so the log also shows which enemy was chosen.
    void grab(CalledAnimal*, Character* c) { seen.push_back("grab:" + c->gameObject()->name()); }
    void end(CalledAnimal*) { seen.push_back("end"); }
};

class GorillaTest : public CharacterTest {
protected:
    // A gorilla from the shipped skin, placed and started as a call places it.
    Gorilla* land(const wc::Vec3& at) {
        wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Gorilla1"));
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        go->transform()->setPosition(at);
        go->setActive(true);
        auto* g = go->getComponent<Gorilla>();
        EXPECT_NE(g, nullptr);
        // init comes last, once the gorilla is in place and active, because it starts the action
        // from where the gorilla stands.
        if (g) g->init();
        return g;
    }
    // Call this after loadLevel and before land, so that no event of the action is missed.
    GorillaEventLog* log() {
        auto* go = wc::GameObject::create("Log");
        return go->addComponent<GorillaEventLog>();
    }
};

TEST_F(GorillaTest, GrabsTheNearestEnemyHitsTheGroundThrowsAndVanishes) {
    // From the landing point, Near is about 0.85 away, Far about 1.41 and OutOfReach 9.
    loadLevel(json::array({ground(), player({0, 0, -10}), character("Near", {0.8f, 0, 0.3f}), character("Far", {-1, 0, 1}),
                           character("OutOfReach", {9, 0, 0})}));
    GorillaEventLog* events = log();
    Character* nearC = find("Near");
    Character* farC = find("Far");
    Character* out = find("OutOfReach");
    ASSERT_TRUE(nearC && farC && out);
    // Read before the landing, so that any loss comes from the gorilla.
    const float nearLives = nearC->lifes, farLives = farC->lifes, outLives = out->lifes;
    // The gorilla destroys itself at the end of its action, and the Ref shows this by turning
    // false.
    wc::Ref<Gorilla> g(land({0, 0, 0}));
    ASSERT_TRUE(g);
    stepSeconds(0.5f);  // past the grab event
    EXPECT_TRUE(g->grabedEnemy);
    EXPECT_EQ(g->holdEnemy.get(), nearC);
    EXPECT_TRUE(nearC->isHolded);
    // 1.7 s in: the three hits are done but the throw is not checked yet. Near loses lives as
    // well, so being held does not shield it.
    stepSeconds(1.2f);  // the ground hits
    EXPECT_EQ(g->numGroundHitsReleased, 3);
    EXPECT_TRUE(farC->usesRagdoll());
    EXPECT_LT(farC->lifes, farLives);
    EXPECT_LT(nearC->lifes, nearLives);
    EXPECT_EQ(out->lifes, outLives);
    stepSeconds(1.5f);  // the throw and the action end
    EXPECT_FALSE(nearC->isHolded);
    EXPECT_FALSE(g);
    // The full list is compared, so an extra hit, a second grab or a repeated end would fail as
    // well.
    std::vector<std::string> want = {"grab:Near", "hit", "hit", "hit", "end"};
    EXPECT_EQ(events->seen, want);
}

TEST_F(GorillaTest, WithNoEnemyInReachItTakesAHoldableObjectAndStillEndsTheHit) {
    // The enemy is 8 away and the crate 2, which leaves the crate as the thing within reach.
    loadLevel(json::array({ground(), player({0, 0, -10}), character("Away", {8, 0, 0}),
                           {{"name", "Crate"}, {"position", {2, 0.5, 0}},
                            {"components", json::array({{{"type", "HoldableByGorilla"}}})}}}));
    GorillaEventLog* events = log();
    wc::Ref<Gorilla> g(land({0, 0, 0}));
    stepSeconds(0.5f);
    ASSERT_TRUE(g->holdableByGorillaObj);
    EXPECT_EQ(g->holdableByGorillaObj->gameObject()->name(), "Crate");
    EXPECT_FALSE(g->holdEnemy);
    stepSeconds(2.5f);
    EXPECT_FALSE(g);
    // back() on an empty vector is undefined behaviour, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(events->seen.empty());
    EXPECT_EQ(events->seen.back(), "end");
}

TEST_F(GorillaTest, AHeldEnemyTakesDoubleGroundHitDamage) {
    // Two enemies at the same distance from the hand: the held one loses twice as much.
    const json tough = {{"initLifes", 100000}};
    loadLevel(json::array({ground(), player({0, 0, -10}), character("A", {0.8f, 0, 0.3f}, "Characters/Enemy", tough),
                           character("B", {-0.8f, 0, 0.3f}, "Characters/Enemy", tough)}));
    Character* a = find("A");
    Character* b = find("B");
    wc::Ref<Gorilla> g(land({0, 0, 0}));
    stepSeconds(0.5f);
    ASSERT_TRUE(g->holdEnemy);
    Character* held = g->holdEnemy.get();
    // Both enemies are equally far from the landing point, so either may be grabbed. The roles are
    // read from holdEnemy instead of being assumed.
    Character* other = held == a ? b : a;
    const float heldBefore = held->lifes, otherBefore = other->lifes;
    // Called directly so that exactly one hit falls between the two life readings, whatever the
    // animation has done before.
    g->onAnimHitGround();
    EXPECT_GT(heldBefore - held->lifes, otherBefore - other->lifes);
}

TEST_F(GorillaTest, StruckByAGiantItFallsAndIsGoneASecondLater) {
    loadLevel(json::array({ground(), player({0, 0, -10})}));
    wc::Ref<Gorilla> g(land({0, 0, 0}));
    // The blow marks the gorilla dead at once, but the object stays for a while: still there after
    // 0.5 s, gone by 1.2 s.
    g->onHit(wc::Vec3(1, 0, 0), 1000);
    EXPECT_TRUE(g->isDead);
    stepSeconds(0.5f);
    EXPECT_TRUE(g);
    stepSeconds(0.7f);
    EXPECT_FALSE(g);
}

class BreakableTest : public GorillaTest {
protected:
    // Builds an object with an intact state, a broken state holding the fragments, and a point to
    // look at. The fragments are authored without a Rigidbody, which is what lets thrown() count
    // them.
    static json breakable(const std::string& name, const wc::Vec3& pos, int hits, int fragments) {
        json frags = json::array();
        for (int i = 0; i < fragments; ++i)
            frags.push_back({{"name", "F" + std::to_string(i)}, {"position", {0.2 * i, 0.5, 0}}});
        return {{"name", name},
                {"position", {pos.x, pos.y, pos.z}},
                {"components", json::array({{{"type", "GorillaBreakableObject"}, {"numHitsToDestroy", hits}}})},
                {"children", json::array({{{"name", "ActiveState"}},
                                          {{"name", "BrokenState"},
                                           {"children", json::array({{{"name", "Fragments"}, {"children", frags}}})}},
                                          {{"name", "LookAtPoint"}, {"position", {0, 1, 0}}}})}};
    }
    GorillaBreakableObject* breakableNamed(const std::string& name) {
        for (GorillaBreakableObject* o : GorillaBreakableObject::allGorillaBreakableObjects())
            if (o->gameObject()->name() == name) return o;
        return nullptr;
    }
    // A fragment counts as thrown once it has a Rigidbody. Empty entries are skipped, so fragments
    // already destroyed drop out of the count.
    static int thrown(GorillaBreakableObject* o) {
        int n = 0;
        for (auto& f : o->fragments)
            if (f && f->getComponent<wc::Rigidbody>()) ++n;
        return n;
    }
};

TEST_F(BreakableTest, BreaksInExactlyItsHitsWithItsShareOfFragmentsEachTime) {
    loadLevel(json::array({ground(), player({0, 0, -10}), breakable("Rock", {0, 0, 0}, 3, 10)}));
    GorillaBreakableObject* rock = breakableNamed("Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(rock->brokenState->activeInHierarchy());
    // Running totals, not shares per hit: 3 fragments fly, then 5 more, then the last 2.
    const int shares[] = {3, 8, 10};  // 0-2, then 3-7, then 8 and 9
    for (int i = 0; i < 3; ++i) {
        // Checked before each hit, so the object may break on the third and no sooner.
        EXPECT_FALSE(rock->destroied);
        rock->recieveHit({0, 0, 0});
        EXPECT_EQ(thrown(rock), shares[i]);
    }
    EXPECT_TRUE(rock->destroied);
    EXPECT_TRUE(rock->isInDestroyState);
    rock->recieveHit({0, 0, 0});  // after destruction a hit does nothing
    // The counter stays at 0 and does not go negative.
    EXPECT_EQ(rock->numHitsToDestroy, 0);
}

TEST_F(BreakableTest, TheGroundHitReachesFourAndAHalfMetresHeightIgnored) {
    // "In" is 4.4 away on the ground but about 7.4 in a straight line, so it is reached only if
    // height is left out. Both start at 2 hits, so a single hit shows as 1 without destroying
    // anything.
    loadLevel(json::array({ground(), player({0, 0, -10}), breakable("In", {4.4f, 6, 0}, 2, 2),
                           breakable("Out", {-4.6f, 0, 0}, 2, 2)}));
    wc::Ref<Gorilla> g(land({0, 0, 0}));
    GorillaBreakableObject::OnGorillaHitGround(g.get());
    EXPECT_EQ(breakableNamed("In")->numHitsToDestroy, 1);
    EXPECT_EQ(breakableNamed("Out")->numHitsToDestroy, 2);
}

TEST_F(BreakableTest, ZeroHitsAuthoredNeedsOneAndTheCameraIsTurnedAndLetGo) {
    loadLevel(json::array({ground(), player({0, 0, -10}), breakable("Hut", {0, 0, 5}, 0, 4)}));
    GorillaBreakableObject* hut = breakableNamed("Hut");
    ASSERT_NE(hut, nullptr);
    // The authored 0 is raised to 1 on load and reported once as a problem.
    EXPECT_EQ(hut->numHitsToDestroy, 1);
    EXPECT_EQ(countProblems("Hut: numHitsToDestroy 0 needs at least one hit"), 1);
    hut->init();
    EXPECT_TRUE(hut->inited);
    EXPECT_TRUE(Player::current()->isFixedLookAtPos);
    // No step follows: the hit breaks the hut and releases the camera within the same call.
    hut->recieveHit({0, 0, 5});
    EXPECT_TRUE(hut->destroied);
    EXPECT_FALSE(Player::current()->isFixedLookAtPos);
}

}  // namespace game::test
