/*
 * Exercises what animals do to a character: bee stings, birds that carry it, a gorilla's hold,
 * skunk spray and an elephant's hit, and also a prop that comes loose through damage. Each test
 * loads a small level, calls the character's event methods directly, often with null for the
 * animal, and reads the resulting state. Order matters in several of them, since stings and bird
 * holds are counted and repeated hits are told apart by who caused them.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterProp.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class CharacterAnimalsTest : public CharacterTest {
protected:
    // Puts the player 30 units away, because a character dropped close to the player dies, which
    // would spoil the tests about recovery.
    Character* spawn(const json& fields = json::object()) {
        loadLevel(json::array({ground(), player({0, 0, -30}), character("E", {0, 0, 0}, "Characters/Enemy", fields)}));
        return find("E");
    }
};

TEST_F(CharacterAnimalsTest, StingsStartOnePanicRunPerCrossingOfTheThreshold) {
    Character* c = spawn();
    // The counts fit a threshold of 7 that works again at each multiple: 6 is below it, 8 has
    // passed 7, 13 is still short of 14, and 14 starts the second crossing.
    c->addBeeSting(nullptr, 6);
    EXPECT_FALSE(c->isPanicRun);
    c->addBeeSting(nullptr, 2);
    EXPECT_TRUE(c->isPanicRun);
    const float left = c->leftPanicTime;
    EXPECT_GE(left, 2.5f);
    EXPECT_LE(left, 4.f);
    c->addBeeSting(nullptr, 5);  // 13: no new crossing
    EXPECT_FLOAT_EQ(c->leftPanicTime, left);
    c->addBeeSting(nullptr, 1);  // 14: a second one lengthens the run
    // A crossing is worth at least 2.5 seconds, so 2.4 leaves a little room for rounding.
    EXPECT_GT(c->leftPanicTime, left + 2.4f);
    EXPECT_TRUE(c->animator->currentState(0).isName("PanicRun"));
}

TEST_F(CharacterAnimalsTest, AStingThresholdOfZeroNeverPanics) {
    Character* c = spawn({{"numBeesStingsToPanic", 0}});
    c->addBeeSting(nullptr, 20);
    EXPECT_FALSE(c->isPanicRun);
    EXPECT_EQ(c->numBeesStings, 20);
}

TEST_F(CharacterAnimalsTest, APanicRunnerRunsAwayFromThePlayerAndWalksAgainAfter) {
    Character* c = spawn();
    // The run is asked to last 1 second. It is measured at 0.9, while still running, and checked
    // for its end at 1.4.
    c->startPanicRun(1, true, true);
    const float d0 = glm::length(c->transform()->position() - wc::Vec3(0, 0, -30));
    stepSeconds(0.9f);
    EXPECT_GT(glm::length(c->transform()->position() - wc::Vec3(0, 0, -30)), d0 + 2);
    stepSeconds(0.5f);
    EXPECT_FALSE(c->isPanicRun);
}

TEST_F(CharacterAnimalsTest, AReleaseByABirdThatNeverCaughtIsIgnored) {
    Character* c = spawn();
    // An unmatched release must not take the count below zero, or the next catch would bring it
    // only back to zero.
    c->onReleasedByFlyAnimal(nullptr);
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
    EXPECT_FALSE(c->wasReleasedByFlyAnimal);
    // Two catches need two releases. The first release leaves the count at 1 and the timer at
    // -1000, the second lets go, and the third is ignored.
    c->onCatchedByFlyAnimal(nullptr, false);
    c->onCatchedByFlyAnimal(nullptr, true);
    EXPECT_TRUE(c->usesRagdoll());
    EXPECT_EQ(c->explodeElapsed, -1000);
    c->onReleasedByFlyAnimal(nullptr);
    EXPECT_EQ(c->explodeElapsed, -1000);  // one bird still holds it
    c->onReleasedByFlyAnimal(nullptr);
    c->onReleasedByFlyAnimal(nullptr);
    EXPECT_EQ(c->numFlyAnimalsCathed, 0);
    EXPECT_FLOAT_EQ(c->explodeElapsed, -0.7f);
    EXPECT_FALSE(c->isDead);  // 30 m from the player
    // The cap of 900 steps makes a character that never gets up fail the test instead of hanging
    // it.
    for (int i = 0; i < 900 && c->usesRagdoll(); ++i) step();
    EXPECT_FALSE(c->usesRagdoll());
}

TEST_F(CharacterAnimalsTest, ABirdDroppingACharacterNextToThePlayerKillsIt) {
    // The character is about 1.8 units from the player, the root of 1.5 squared plus 1 squared.
    loadLevel(json::array({ground(), player({0, 0, 0}), character("E", {1.5f, 0, 1})}));
    Character* c = find("E");
    c->onCatchedByFlyAnimal(nullptr, false);
    c->onReleasedByFlyAnimal(nullptr);
    EXPECT_TRUE(c->isDead);
}

TEST_F(CharacterAnimalsTest, AGorillaHoldKeepsTheBoneAtTheHoldPointAndItsReleaseKills) {
    Character* c = spawn();
    auto* hold = wc::GameObject::create("HoldPoint");
    hold->transform()->setPosition({0, 2.5f, 0});
    c->onHolded(hold->transform());
    EXPECT_TRUE(c->isHolded);
    ASSERT_TRUE(c->holdBody);
    step(10);
    EXPECT_LT(glm::distance(c->holdBody->position(), wc::Vec3(0, 2.5f, 0)), 0.05f);
    c->onGorillaHitEnd();
    EXPECT_FALSE(c->isHolded);
    EXPECT_TRUE(c->isDead);
    // The body is handed back to the physics simulation, so it can fall.
    EXPECT_FALSE(c->holdBody->isKinematic());
}

TEST_F(CharacterAnimalsTest, ASkunkSpraysOnceAndTheSameElephantHitsOnce) {
    // With 100 lives no hit here is fatal, and each one shows as a plain subtraction: 95 after the
    // spray, 85 after the elephant, 75 after the unnamed one.
    Character* c = spawn({{"initLifes", 100}});
    c->onSkunkToxicate(nullptr, 5, 2);
    c->onSkunkToxicate(nullptr, 5, 2);
    EXPECT_EQ(c->lifes, 95);
    EXPECT_TRUE(c->isPanicRun);
    auto* elephant = wc::GameObject::create("Elephant")->addComponent<wc::Rigidbody>();
    c->onElephantHit(elephant, {0, 1, 0}, {0, 0, 1}, 10, 1);
    c->onElephantHit(elephant, {0, 1, 0}, {0, 0, 1}, 10, 1);
    EXPECT_EQ(c->lifes, 85);
    EXPECT_TRUE(c->usesRagdoll());
    c->onElephantHit(nullptr, {0, 1, 0}, {0, 0, 1}, 10, 1);  // no elephant named: never a repeat
    EXPECT_EQ(c->lifes, 75);
}

TEST_F(CharacterAnimalsTest, APropComesFreeOnceItsOwnerLostEnoughLives) {
    json e = character("E", {0, 0, 0});
    e["overrides"] = {{"Body/Hips/Spine/Chest/Neck/Head",
                       {{"children", json::array({{{"name", "Hat"}, {"position", {0, 0.3f, 0}},
                                                   {"components", json::array({{{"type", "CharacterProp"},
                                                                                {"damageToSetFree", 3}},
                                                                               {{"type", "BoxCollider"}},
                                                                               {{"type", "Rigidbody"}}})}}})}}}};
    loadLevel(json::array({ground(), player({0, 0, -30}), e}));
    Character* c = find("E");
    ASSERT_EQ(c->characterProps.size(), 1u);
    // The raw pointer is kept because the character's list is empty once the prop is free.
    CharacterProp* hat = c->characterProps[0].get();
    // The prop has no parent, yet it must stay at its 0.3 offset above the head bone.
    EXPECT_EQ(hat->transform()->parent(), nullptr);
    EXPECT_TRUE(hat->body()->isKinematic());
    const wc::Vec3 head = c->animator->boneTransform(wc::HumanBone::Head)->position();
    EXPECT_LT(glm::distance(hat->transform()->position(), head + wc::Vec3(0, 0.3f, 0)), 0.05f);
    // Damage adds up: 2 is short of the 3 needed, and 1 more reaches it.
    c->recieveDamage(2);
    step();
    EXPECT_FALSE(hat->isFree());
    c->recieveDamage(1);
    step();
    EXPECT_TRUE(hat->isFree());
    EXPECT_TRUE(c->characterProps.empty());
    EXPECT_FALSE(hat->body()->isKinematic());
}

}  // namespace
}  // namespace game::test
