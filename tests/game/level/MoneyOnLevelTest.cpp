/*
 * Builds a level with a single coin worth 50 and an interface with the money field, then checks
 * that a collected coin pays once and stays away after a reload, while one still on its way when
 * the level reloads pays nothing and is back. load() serves as both the first set-up and the
 * reload.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "game/level/MoneyOnLevel.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CycleTest.h"
#include "tests/support/game/FakeAnimals.h"

namespace game::test {
namespace {

using nlohmann::json;

class MoneyOnLevelTest : public CycleTest {
protected:
    void load() {
        json roots = levelRoots();
        roots.push_back({{"name", "Coins"},
                         {"children", json::array({{{"name", "Coin"}, {"components", json::array({{{"type", "MoneyOnLevel"}, {"numMoney", 50}}})}}})}});
        json ui = interfaceRoots();
        ui[0]["children"].push_back(uiObject("MoneyFiled", json::array(), json::array({uiObject("MoneyIcon")})));
        // The scene files are added on the first call only; later calls load the same two again,
        // which makes them a reload of the same level.
        if (scenes_ == 0) {
            addScene("Level", roots);
            addScene("UI", ui);
            ++scenes_;
        }
        loadNow("Level");
        wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        step();
    }
    static MoneyOnLevel* coin() {
        return MoneyOnLevel::allMoneyOnLevels().empty() ? nullptr : MoneyOnLevel::allMoneyOnLevels()[0].get();
    }
    int scenes_ = 0;
};

TEST_F(MoneyOnLevelTest, ACoinIsCollectedOnceAndIsAbsentFromThenOn) {
    load();
    ASSERT_NE(coin(), nullptr);
    coin()->transform()->setPosition(wc::Vec3(0, 0, 0));
    // The two landings bracket the collecting reach: 2.1 above the coin is too far, 1.9 is near
    // enough.
    landGorilla(wc::Vec3(0, 2.1f, 0));
    EXPECT_FALSE(coin()->collected());
    landGorilla(wc::Vec3(0, 1.9f, 0));
    ASSERT_TRUE(coin()->collected());
    // A second collect of the same coin must not pay again: the total below stays 50, not 100.
    coin()->onCollect();
    stepSeconds(0.6f);
    EXPECT_EQ(GameSettings::NumCoins(), 50);
    // The key joins the names of the coin and its parent with the level index.
    EXPECT_EQ(wc::Prefs::getInt("Coin_Coins_" + std::to_string(GameSettings::CurOriginalLevelIdx()), 0), 1);
    load();
    EXPECT_EQ(coin(), nullptr);
    EXPECT_EQ(GameSettings::NumCoins(), 50);
}

TEST_F(MoneyOnLevelTest, ACoinReloadedBeforeItArrivesAddsNothingAndLiesThereAgain) {
    load();
    coin()->transform()->setPosition(wc::Vec3(10, 0, 0));  // 0.45 s from the field
    coin()->onCollect();
    step();
    load();
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    EXPECT_NE(coin(), nullptr);
}

}  // namespace
}  // namespace game::test
