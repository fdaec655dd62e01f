/*
 * Runs whole characters in small scenes and checks what happens around them: death where there is
 * no ground, puppets that sleep outside the current zone, haptic ticks and bruises. Each test
 * builds its scene from JSON, changes a character or the current zone by hand and then steps
 * frames, because the effects are read after a step and not straight after the call. The current
 * zone is shared static state that a test sets itself, while the played haptics are compared with
 * a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/puppet/Puppet.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBruisesManager.h"
#include "game/characters/CharacterPerformanceController.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/LevelObject.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class CharacterCompanionsTest : public CharacterTest {
protected:
    static json sceneComponent(const std::string& type) {
        return {{"name", type}, {"components", json::array({{{"type", type}}})}};
    }
};

TEST_F(CharacterCompanionsTest, NoGroundBelowKillsOnlyWhereTheLevelSaysSo) {
    // Both runs use the same positions, so a different result can come only from the flag, not
    // from where the characters stand.
    for (bool killOutOfLand : {false, true}) {
        loadLevel(json::array({ground(), player({0, 0, -10}), character("OnLand", {0, 0, 0}),
                               character("OffLand", {200, 0, 0}), character("H", {-200, 0, 0}, "Characters/Hostage")}),
                  {{"levelsPrefabsPaths", json::array({"Assets/Resources/Levels/Level1.prefab"})},
                   {"levelsSettingsIDs", json::array({1})}});
        GameController::StartGame();
        step();
        // The flag is written through this pointer on the next line, so the test has to stop here
        // if the level prefab gave no level object.
        ASSERT_NE(GameSettings::CurLevelObject(), nullptr);
        GameSettings::CurLevelObject()->killEnemiesOutOfLand = killOutOfLand;
        // Keep the bodies where they are: the test is the ray, not the fall.
        find("OffLand")->freeze();
        find("H")->freeze();
        stepSeconds(1);
        EXPECT_FALSE(find("OnLand")->isDead);
        EXPECT_EQ(find("OffLand")->isDead, killOutOfLand);
        EXPECT_EQ(find("H")->isDead, killOutOfLand);
        EXPECT_EQ(GameController::current()->gameFinished, killOutOfLand);  // the hostage fails the level
    }
}

TEST_F(CharacterCompanionsTest, APuppetOutsideTheCurrentZoneSleepsUntilItsZoneComes) {
    json z1 = zone("Zone1", {0, 0, 0}, json::array({character("Here", {0, 0, 6})}));
    json z2 = zone("Zone2", {0, 0, 30}, json::array({character("There", {0, 0, 0})}));
    json perf = sceneComponent("CharactersPerformanceController");
    loadLevel(json::array({ground({0, -0.5f, 20}, {60, 1, 100}), player(), z1, z2, perf}));
    // Relies on the zones being listed in scene order, with Zone1 before Zone2.
    ActionZone* zone1 = ActionZone::allZones()[0];
    ActionZone* zone2 = ActionZone::allZones()[1];
    ActionsZonesManager::setCurZone(zone1);
    step(2);
    EXPECT_EQ(find("Here")->ragwell->mode(), wc::PuppetMode::Active);
    EXPECT_EQ(find("There")->ragwell->mode(), wc::PuppetMode::Disabled);
    ActionsZonesManager::setCurZone(zone2);
    step();
    EXPECT_EQ(find("There")->ragwell->mode(), wc::PuppetMode::Active);
    // A dead body left behind is retired five seconds later.
    find("Here")->kill();
    // The retirement is bracketed: still active after 4.5 seconds, gone after 5.5. The half second
    // on each side keeps the test from depending on the exact frame.
    stepSeconds(4.5f);
    EXPECT_TRUE(find("Here")->gameObject()->activeSelf());
    stepSeconds(1);
    EXPECT_FALSE(find("Here")->gameObject()->activeSelf());
}

TEST_F(CharacterCompanionsTest, ALivingCharacterFarBelowItsZoneIsKilledBeforeItIsRetired) {
    json z1 = zone("Zone1", {0, 0, 0}, json::array({character("Faller", {0, 0, 0})}));
    loadLevel(json::array({player(), z1, sceneComponent("CharactersPerformanceController")}));
    Character* c = find("Faller");
    // The fall is not simulated. The last hips position is planted 60 units below the zone's
    // origin, and the scene has no ground.
    c->lastHipsPos = {0, -60, 0};
    c->freeze();  // a frozen body keeps the hips where they were
    step(2);
    // Both checks matter: a character that was only deactivated would vanish without having died.
    EXPECT_TRUE(c->isDead);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(CharacterCompanionsTest, OneHapticTickAFrameMediumWhenSomeoneDies) {
    loadLevel(json::array({ground(), player({0, 0, -20}), character("A", {0, 0, 0}), character("B", {3, 0, 0}),
                           sceneComponent("CharactersVibrationModule")}));
    step();
    // Ticks are counted from here, so anything played while the scene started does not matter.
    const size_t before = wc::Haptics::played().size();
    find("A")->recieveDamage(1);
    step();
    ASSERT_EQ(wc::Haptics::played().size(), before + 1);
    EXPECT_EQ(wc::Haptics::played().back().kind, wc::HapticKind::Light);
    // A kill and a hit land in the same frame. The count may grow by one only, and the death's
    // Medium has to win over the hit's Light.
    find("A")->kill();
    find("B")->recieveDamage(2);
    step();
    ASSERT_EQ(wc::Haptics::played().size(), before + 2);
    EXPECT_EQ(wc::Haptics::played().back().kind, wc::HapticKind::Medium);
}

TEST_F(CharacterCompanionsTest, BruisesShowAsDamageCrossesTheirThresholds) {
    loadLevel(json::array({ground(), player({0, 0, -20}), character("E", {0, 0, 0})}));
    Character* c = find("E");
    auto* b = c->gameObject()->getComponentInChildren<CharacterBruisesManager>();
    ASSERT_NE(b, nullptr);
    // Set before the first hit, because the checks below expect a bruise each time its damage is
    // reached.
    b->bruisesProbability = 100;
    ASSERT_EQ(b->bruisesObjs.size(), 3u);
    EXPECT_FALSE(b->bruisesObjs[0]->activeSelf());
    // A total of 3.5 must show the first bruise but not the second; the next hit brings the total
    // to 6.5, which must show the second.
    c->recieveDamage(3.5f);
    step();
    EXPECT_TRUE(b->bruisesObjs[0]->activeSelf());
    EXPECT_FALSE(b->bruisesObjs[1]->activeSelf());
    c->recieveDamage(3);
    step();
    EXPECT_TRUE(b->bruisesObjs[1]->activeSelf());
}

}  // namespace
}  // namespace game::test
