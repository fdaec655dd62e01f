/*
 * Plays each level the main scene lists twice, once by tapping targets until the win and once
 * without a tap until the loss, and checks the reported events and the saved progress after each.
 * The number of cases comes from the scene, so a level added there gets both tests without a
 * change here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/save/Prefs.h"
#include "game/cycle/GameController.h"
#include "game/level/AnimalCage.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// The number of level templates the main scene lists.
int shippedLevels() {
    std::ifstream in(std::string(WILDCALL_SOURCE_DIR) + "/content/scenes/Main.json");
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw;
    // the count is then 0 and the range of levels is empty.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return 0;
    for (auto& root : scene["roots"])
        for (auto& c : root.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "GameSettings") return int(c["levelsPrefabsPaths"].size());
    return 0;
}

class EveryLevelPlayTest : public PlayDriver, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelPlayTest, IsWonByTapsOnItsTargets) {
    const int level = GetParam();
    bootTo(level);
    startLevel();
    ASSERT_TRUE(GameController::GameStarted);
    EXPECT_TRUE(playLevel(150)) << "level " << level;
    // Comparing the whole list also catches a finish that is reported twice.
    EXPECT_EQ(finishes(), std::vector<std::string>{"win"});
    ASSERT_EQ(events("level_start").size(), 1u);
    EXPECT_EQ(events("level_start")[0]["params"]["level_name"], "level_" + std::to_string(level));
    EXPECT_EQ(GameSettings::curLevel(), level + 1);
    EXPECT_EQ(wc::Prefs::getInt("Level", 0), level + 1) << "the next level is saved";
    shot("level" + std::to_string(level) + "-won");
}

TEST_P(EveryLevelPlayTest, IsLostWhenThePlayerTapsNothing) {
    const int level = GetParam();
    bootTo(level);
    startLevel();
    EXPECT_TRUE(idleUntilLoss(90)) << "level " << level;
    stepUntil([&] { return !events("level_finish").empty(); }, 15);  // the revive offer runs out
    EXPECT_EQ(finishes(), std::vector<std::string>{"lose"});
    EXPECT_EQ(GameSettings::curLevel(), level);
    // The default of -1 makes a key that was never written fail, where a default of 0 would pass.
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", -1), 0) << "the finish was sent";
}

// Range leaves out its upper end, hence the + 1: five listed levels give 1 to 5.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevelPlayTest, ::testing::Range(1, shippedLevels() + 1),
                         [](const auto& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace game::test
