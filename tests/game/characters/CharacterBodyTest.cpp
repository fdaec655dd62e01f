/*
 * Runs whole characters through physics and game flow: falling as a ragdoll and getting up,
 * attacking, walking to the player, and being frozen by a zone or by the end of the game. Each
 * test loads a level, starts the game where the fight matters, then steps and reads state.
 * Recovery has two phases, since usesRagdoll() ends first and isGettingUp only later, so tests
 * that need a walking character wait for both.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/player/Player.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class CharacterBodyTest : public CharacterTest {};

TEST_F(CharacterBodyTest, ABlastRagdollsAndTheCharacterGetsBackUpToAnimation) {
    loadLevel(json::array({ground(), player({0, 0, -30}), character("E", {0, 0, 0})}));
    Character* c = find("E");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->ragwell);
    // Read before the blast, which sets the weight to 0, so that the recovered value can be
    // compared with it.
    const float pin = c->initPinWeight;
    c->onExplode();
    EXPECT_TRUE(c->usesRagdoll());
    EXPECT_EQ(c->ragwell->pinWeight(), 0);
    EXPECT_EQ(c->ragwell->muscleWeight(), 0);
    step(30);  // still down: the stand-up delay has not passed
    EXPECT_TRUE(c->usesRagdoll());
    bool gotUp = false;
    // Stops on the first frame out of the ragdoll, so the checks below see the start of the get-up
    // phase.
    for (int i = 0; i < 600 && !gotUp; ++i) {
        step();
        gotUp = !c->usesRagdoll();
    }
    ASSERT_TRUE(gotUp);
    EXPECT_TRUE(c->isGettingUp);
    // Searching only at position 0 makes this a starts-with test, so any animation whose name
    // begins with StandUp passes.
    EXPECT_EQ(c->curGettingUpAnimName.rfind("StandUp", 0), 0u);
    step(20);
    EXPECT_FLOAT_EQ(c->ragwell->pinWeight(), pin);
    for (int i = 0; i < 300 && c->isGettingUp; ++i) step();
    EXPECT_FALSE(c->isGettingUp);
    EXPECT_FALSE(c->isDead);
    EXPECT_TRUE(c->isWalkAnimPlaying());
}

TEST_F(CharacterBodyTest, AnAttackKillsThePlayerOnlyIfTheAttackerStillStandsAfterItsDelay) {
    loadLevel(json::array({ground(), player({0, 0, 1}), character("A", {0, 0, 0}), character("B", {3, 0, 0})}));
    Player::current()->loseEnemyDist = 0;  // only the attacks started here
    GameController::StartGame();
    step();
    Character* a = find("A");
    Character* b = find("B");
    b->hitPlayer();
    b->onExplode();  // knocked down during its swing: no kill
    // Longer than the attack delay, which the second half of the test places between 1.2 and 1.4
    // seconds, so a kill still pending would have landed.
    stepSeconds(1.4f);
    EXPECT_FALSE(Player::current()->isDead);
    EXPECT_FALSE(b->isHittingPlayer);
    a->hitPlayer();
    // A second call during the swing must not upset the timing of the first.
    a->hitPlayer();
    EXPECT_TRUE(a->isInAction);
    stepSeconds(1.2f);
    EXPECT_FALSE(Player::current()->isDead);
    stepSeconds(0.2f);
    EXPECT_TRUE(Player::current()->isDead);
    EXPECT_TRUE(GameController::current()->gameFinished);
    EXPECT_TRUE(a->freezed);
    EXPECT_TRUE(a->wasGameFinished);
}

TEST_F(CharacterBodyTest, EnemiesWalkTowardThePlayerAndThoseLeftStandingWinTheFight) {
    loadLevel(json::array({ground(), player({0, 0, 0}), character("Near", {0.5f, 0, 4}), character("Far", {-4, 0, 6})}));
    GameController::StartGame();
    step();
    Character* near = find("Near");
    Character* far = find("Far");
    // The player is at the origin, so the length of the position is the distance to the player. It
    // starts at about 7.2 and must shrink by more than 0.8.
    const float d0 = glm::length(far->transform()->position());
    stepWithLossTest(2);
    EXPECT_LT(glm::length(far->transform()->position()), d0 - 0.8f);
    // With Far knocked down, the loss has to come from Near, which must end frozen but upright.
    far->onExplode();
    stepWithLossTest(1);
    EXPECT_TRUE(far->usesRagdoll());
    stepWithLossTest(6);
    EXPECT_TRUE(Player::current()->isDead);
    EXPECT_TRUE(near->freezed);
    EXPECT_FALSE(near->usesRagdoll());
}

TEST_F(CharacterBodyTest, FrozenCharactersDoNotMoveAndAStuckFrozenHostageDoesNotDie) {
    json zones = json::array({zone("Zone1", {0, 0, 0}, json::array({character("Walker", {0, 0, 6})})),
                              zone("Zone2", {0, 0, 30}, json::array({character("Idle", {0, 0, 8}),
                                                                     character("H", {2, 0, 8}, "Characters/Hostage")}))});
    loadLevel(json::array({ground({0, -0.5f, 20}, {60, 1, 100}), player({0, 0, 0}), zones[0], zones[1]}));
    // The cast gives both returns the same type, as a lambda with a deduced return type requires.
    // Callers use the result unchecked, so the name must exist.
    auto zoneNamed = [](const std::string& n) {
        for (ActionZone* z : ActionZone::allZones())
            if (z->gameObject()->name() == n) return z;
        return static_cast<ActionZone*>(nullptr);
    };
    // Only Zone1 is made current and released, so the characters of Zone2 stay frozen for the
    // whole test.
    ActionsZonesManager::setCurZone(zoneNamed("Zone1"));
    zoneNamed("Zone1")->unfreezeCharacters();
    Character* walker = find("Walker");
    Character* idle = find("Idle");
    Character* h = find("H");
    EXPECT_TRUE(idle->freezed);
    // Zero damage with the second argument true knocks the hostage into its ragdoll without
    // costing it lives.
    h->recieveDamage(0, true);
    ASSERT_TRUE(h->usesRagdoll());
    const wc::Vec3 idleAt = idle->transform()->position(), walkerAt = walker->transform()->position();
    // The hips are compared as well, because the body could move while the root transform stays
    // still.
    const wc::Vec3 idleHips = idle->hipsPos();
    stepSeconds(25);
    EXPECT_EQ(idle->transform()->position(), idleAt);
    EXPECT_EQ(idle->hipsPos(), idleHips);
    EXPECT_NE(walker->transform()->position(), walkerAt);
    EXPECT_FALSE(h->isDead);  // its stuck clock waits for its zone
}

TEST_F(CharacterBodyTest, ARevivedLevelLetsCharactersWalkAgainAfterTheirGetUp) {
    loadLevel(json::array({ground(), player({0, 0, 0}), character("E", {0, 0, 10})}));
    GameController::StartGame();
    step();
    Character* c = find("E");
    GameController::current()->onFail();
    step();
    EXPECT_TRUE(c->wasGameFinished);
    EXPECT_TRUE(c->freezed);
    GameController::current()->revive();
    // The test unfreezes the character itself after the revive. The step then lets it drop its
    // finished state.
    c->unfreeze();
    step();
    EXPECT_FALSE(c->wasGameFinished);
    c->onExplode();
    // Waits for both recovery phases, since a character still getting up would not be walking in
    // the check below.
    for (int i = 0; i < 900 && (c->usesRagdoll() || c->isGettingUp); ++i) step();
    ASSERT_FALSE(c->isDead);
    EXPECT_FALSE(c->freezed);
    const wc::Vec3 at = c->transform()->position();
    stepSeconds(1);
    EXPECT_NE(c->transform()->position(), at);
}

TEST_F(CharacterBodyTest, AnEnemyRightAboveThePlayerNeitherWalksNorTurns) {
    // The player stands on a second floor 10 units straight below, so the horizontal direction to
    // it has zero length and gives no heading to walk or turn to.
    loadLevel(json::array({ground({0, -10.5f, 0}), ground(), player({0, -10, 0}), character("E", {0, 0, 0})}));
    Character* c = find("E");
    const wc::Quat rot = c->transform()->rotation();
    const wc::Vec3 at = c->transform()->position();
    step(30);
    // Exact equality is intended, since even a slight drift would mean that a heading was made up.
    EXPECT_EQ(c->transform()->position(), at);
    EXPECT_EQ(c->transform()->rotation(), rot);
}

TEST_F(CharacterBodyTest, ACharacterDroppedFromAboveStandsUpOnTheGroundItLandedOn) {
    loadLevel(json::array({ground(), player({0, 0, -3}), character("D", {0.5f, 2.2f, 2.5f})}));
    Character* c = find("D");
    // No blast is needed here: missing ground alone puts the character into its ragdoll within
    // five steps.
    step(5);
    EXPECT_TRUE(c->usesRagdoll());  // no ground within reach of its feet
    stepSeconds(8);
    EXPECT_FALSE(c->usesRagdoll());
    EXPECT_FALSE(c->isGettingUp);
    EXPECT_FALSE(c->isDead);
    // The root must be placed again at floor height, y = 0, and not stay at the 2.2 it started
    // from.
    EXPECT_NEAR(c->transform()->position().y, 0, 0.05f);
}

}  // namespace
}  // namespace game::test
