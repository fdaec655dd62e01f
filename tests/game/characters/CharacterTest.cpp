/*
 * Checks how a character keeps its lives, total damage and death, first on bare characters without
 * a body, then on full enemies and a hostage in a loaded scene. Hits and kills are direct calls,
 * mostly followed by a step before the outcome is read. The hostage tests bring in the level
 * controller, which a hostage's death turns to a failed level, and also the case in which there is
 * no controller.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "game/characters/Character.h"
#include "game/characters/Hostage.h"
#include "game/cycle/GameController.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class CharacterCoreTest : public CharacterTest {
protected:
    // A bare character: no body, no animator; the bookkeeping alone.
    Character* bare(float initLifes = 10) {
        auto* go = wc::GameObject::create("Bare");
        go->setActive(false);  // tuned before its creation runs, as a template is
        auto* c = go->addComponent<Character>();
        c->initLifes = initLifes;
        go->setActive(true);
        return c;
    }
};

TEST_F(CharacterCoreTest, DamageKillsOnlyBelowZeroLives) {
    // The hits of one case are applied in order within a single frame; the other fields are the
    // values expected after the step that follows.
    struct Case {
        std::vector<float> hits;
        bool dead;
        float lifes;
        float total;
    };
    // Lives start at 10. Hits of 4 and 4 leave 2 with a total of 8, and a hit of exactly 10 leaves
    // 0 and a living character. A hit of 10.5 passes zero, so the character dies, the lives stop
    // at 0 and only the 10 that were there count as damage. After -3 there are 13 lives, which a
    // hit of 13 uses up without killing.
    const Case cases[] = {
        {{10}, false, 0, 10},
        {{10, 0.01f}, true, 0, 10},
        {{4, 4}, false, 2, 8},
        {{10.5f}, true, 0, 10},
        {{-3}, false, 13, 0},  // a heal raises the lives, never the damage
        {{-3, 13}, false, 0, 13},
    };
    loadLevel(json::array({ground()}));
    for (const Case& k : cases) {
        Character* c = bare();
        for (float h : k.hits) c->recieveDamage(h);
        step();
        EXPECT_EQ(c->isDead, k.dead);
        EXPECT_FLOAT_EQ(c->lifes, k.lifes);
        // The tolerance is far smaller than the 0.01 hit of the second case, so counting that
        // overshoot as damage would still fail.
        EXPECT_NEAR(c->totalDamage, k.total, 1e-4f);
    }
}

TEST_F(CharacterCoreTest, ADeadCharacterIgnoresFurtherDamageAndKills) {
    loadLevel(json::array({ground(), player({0, 0, -20}), character("E", {0, 0, 0})}));
    Character* c = find("E");
    ASSERT_NE(c, nullptr);
    c->recieveDamage(3);
    EXPECT_EQ(wc::Audio::playedCount("Damage"), 1);
    c->kill();
    c->kill();
    step();
    // The seven lives left at the death count as damage, once.
    EXPECT_FLOAT_EQ(c->totalDamage, 10);
    // The lives go on falling after the death: 10 - 3 = 7, then 7 - 5 = 2, and the next 5 stops at
    // 0. What has to stay put is the total damage and the number of sounds.
    c->recieveDamage(5);
    EXPECT_EQ(c->lifes, 2);
    c->recieveDamage(5);
    step();
    EXPECT_TRUE(c->isDead);
    EXPECT_EQ(c->lifes, 0);
    EXPECT_FLOAT_EQ(c->totalDamage, 10);
    EXPECT_EQ(wc::Audio::playedCount("Kill"), 1);
    EXPECT_EQ(wc::Audio::playedCount("Damage"), 1);
    EXPECT_TRUE(c->usesRagdoll());
}

TEST_F(CharacterCoreTest, StartingLivesOfZeroDieAtTheFirstDamage) {
    loadLevel(json::array({ground()}));
    // No lives is not the same as dead: this character starts alive with 0 and needs a hit to get
    // below zero.
    Character* c = bare(0);
    step();
    EXPECT_FALSE(c->isDead);
    EXPECT_EQ(c->lifes, 0);
    c->recieveDamage(0.5f);
    step();
    EXPECT_TRUE(c->isDead);
    EXPECT_EQ(c->lifes, 0);
    // A negative starting value is raised to 0 and does not count as a death.
    Character* negative = bare(-4);
    step();
    EXPECT_EQ(negative->lifes, 0);
    EXPECT_FALSE(negative->isDead);
}

TEST_F(CharacterCoreTest, AnAtDeathDamageActionFiresWhateverTheCause) {
    // The entry with damage -1 waits for the death, the other for a total damage of 3. The hits 2
    // and 1 reach exactly 3, so the threshold itself already fires, and it fires inside the call,
    // before any step. The helper collider must stay active until the kill.
    json fields = {{"damageActions", json::array({{{"damage", -1}, {"deactivateObject", "E/HelperCollider"}},
                                                  {{"damage", 3}, {"activateObject", "E/Marker"}, {"addPhysImpulse", false},
                                                   {"moveActivateObjectToScene", false}}})}};
    json e = character("E", {0, 0, 0}, "Characters/Enemy", fields);
    e["children"] = json::array({{{"name", "Marker"}, {"active", false}}});
    loadLevel(json::array({ground(), e}));
    Character* c = find("E");
    ASSERT_NE(c, nullptr);
    wc::GameObject* marker = c->gameObject()->findChild("Marker");
    c->recieveDamage(2);
    step();
    EXPECT_FALSE(marker->activeSelf());
    c->recieveDamage(1);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(c->helperCollider->gameObject()->activeSelf());
    c->kill();
    step();
    EXPECT_FALSE(c->helperCollider->gameObject()->activeSelf());
}

TEST_F(CharacterCoreTest, TheHostageTakesNoDamageIgnoresBlastsAndItsDeathFailsTheLevelOnce) {
    loadLevel(json::array({ground(), player({0, 0, -10}), character("H", {0, 0, 0}, "Characters/Hostage")}));
    GameController::StartGame();
    step();
    Character* h = find("H");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isGood);
    // Five times the hostage's 10 lives, so any damage that got through would show.
    h->recieveDamage(50);
    h->onExplode();
    step();
    EXPECT_EQ(h->lifes, 10);
    EXPECT_FALSE(h->usesRagdoll());
    EXPECT_FALSE(GameController::current()->gameFinished);
    h->recieveDamage(1, true);  // a knock-off hit still knocks it down
    EXPECT_TRUE(h->usesRagdoll());
    h->kill();
    h->kill();
    EXPECT_TRUE(GameController::current()->gameFinished);
    EXPECT_FALSE(GameController::current()->isWin);
}

TEST_F(CharacterCoreTest, AHostageDyingWithoutALevelControllerReportsNothing) {
    // The scene is added directly instead of through loadLevel(), which leaves it without a level
    // controller; the assertion below makes sure of that.
    addScene("Bare", json::array({ground(), character("H", {0, 0, 0}, "Characters/Hostage")}));
    loadNow("Bare");
    step();
    ASSERT_EQ(GameController::current(), nullptr);
    find("H")->kill();
    step();
    EXPECT_TRUE(find("H")->isDead);
}

}  // namespace
}  // namespace game::test
