/*
 * Plays won levels through to the bonus window and checks how keys, openings, payouts and the
 * close button depend on one another. The fixture adds the window to the level scene as JSON, and
 * win() stores a key count, loads the level, starts it and reports the victory. The tests then
 * click slots directly on the controller and read the results back from the slots and from
 * GameSettings. Coins are compared as a difference from an earlier reading, and each check comes
 * after enough stepped time for the change it looks at.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/services/ServicesModule.h"
#include "game/cycle/GameController.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/SlotController.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class BonusWindowTest : public CycleTest {
protected:
    // The window as the main scene holds it: nine slots, a close button, the extra-keys
    // button, the prize and a coin-flight template of ten pictures.
    static json window() {
        json children = json::array({button("CloseBtn"), button("RewardedAdKeysBtn"),
                                     uiObject("Prize", json::array({{{"type", "BonusWindowPrize"}}}),
                                                         json::array({uiObject("PrizesItems", json::array(),
                                                                                          json::array({uiObject("MoneyPrize")}))}))});
        for (int i = 0; i < 9; ++i)
            children.push_back(uiObject("Slot" + std::to_string(i),
                                                   json::array({{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "SlotController"}}}),
                                                   json::array({uiObject("QuestionMark"), uiObject("DiamondIcon"),
                                                                uiObject("DiamondsTF", json::array({{{"type", "Text"}}}))})));
        json flies = json::array();
        for (int i = 0; i < 10; ++i) flies.push_back(uiObject("Coin" + std::to_string(i)));
        children.push_back(uiObject("FlyMoneyCont", json::array(), flies));
        return uiObject("BonusWindow", json::array({{{"type", "BonusWindowController"}}}), children);
    }
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
        json roots = levelRoots();
        // Index 3 depends on the order in which levelRoots() lists its roots, and the window has
        // to go in before addScene() is given the JSON.
        roots[3]["children"].push_back(window());
        addScene("Level", roots);
        addScene("UI", interfaceRoots());
    }
    // A won level with `keys` held; the window has had its turn.
    void win(int keys) {
        // The saved value and the one in memory are set together, so both agree when the level
        // loads.
        wc::Prefs::setInt("NumKeys", keys);
        GameSettings::setNumKeys(keys);
        loadNow("Level");
        // The second scene is added only while fewer than two are loaded, so a test may call win()
        // twice without stacking further copies here.
        if (wc::SceneManager::sceneCount() < 2)
            wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        step(2);
        GameController::StartGame();
        step();
        GameController::current()->onWin(1);
        // By the end of this wait either the window or the level-complete screen is up; the tests
        // look at both straight after win().
        stepSeconds(1.4f);
    }
    static BonusWindowController* w() { return BonusWindowController::current(); }
    // Starts at slot 0 on each call, so a test that has already opened some slots has to click the
    // later ones itself.
    void openSlots(int n) {
        for (int i = 0; i < n; ++i) {
            w()->onSlotClick(w()->slots()[size_t(i)].get());
            stepSeconds(0.4f);
        }
    }
};

TEST_F(BonusWindowTest, ThreeKeysOpenTheWindowAndTwoDoNot) {
    win(2);
    EXPECT_FALSE(w()->isActive());
    EXPECT_TRUE(LevelCompleteScreen2::IsActive());
    win(3);
    EXPECT_TRUE(w()->isActive());
    EXPECT_FALSE(LevelCompleteScreen2::IsActive());
}

TEST_F(BonusWindowTest, ThreeOpeningsSpendTheKeysPayTheSlotsAndTheCloseButtonFollows) {
    win(3);
    ASSERT_TRUE(w()->isActive());
    // Read after the win, so that only coins paid from here on enter the difference.
    const int coins = GameSettings::NumCoins();
    openSlots(3);
    EXPECT_EQ(GameSettings::NumKeys(), 0);
    w()->onSlotClick(w()->slots()[5].get());  // no openings left
    EXPECT_FALSE(w()->slots()[5]->activated());
    stepSeconds(1.f);
    // The expected sum comes from what the slots report, so the check holds whatever amounts they
    // hold.
    int paid = 0;
    for (int i = 0; i < 3; ++i) paid += w()->slots()[size_t(i)]->numDiamonds();
    EXPECT_EQ(GameSettings::NumCoins() - coins, paid);
    // This is 1.4 s after the last opening and the button is still hidden; at 4.5 s it must be
    // there.
    EXPECT_FALSE(w()->closeBtn()->activeSelf());
    stepSeconds(3.1f);
    ASSERT_TRUE(w()->closeBtn()->activeSelf());
    clickButton(w()->gameObject(), "CloseBtn");
    stepSeconds(0.7f);
    EXPECT_TRUE(LevelCompleteScreen2::IsActive());
}

TEST_F(BonusWindowTest, ASecondWindowInOneRunOpensAndCloses) {
    // Nothing is reset between the rounds, so state left behind by the first window would make the
    // second round fail.
    for (int round = 0; round < 2; ++round) {
        win(3);
        ASSERT_TRUE(w()->isActive()) << round;
        openSlots(3);
        // With the 0.4 s after the last click this makes 4.9 s, past the delay before the close
        // button appears.
        stepSeconds(4.5f);
        clickButton(w()->gameObject(), "CloseBtn");
        stepSeconds(0.7f);
        EXPECT_TRUE(LevelCompleteScreen2::IsActive()) << round;
    }
}

TEST_F(BonusWindowTest, AnOpeningNeedsAKeyAndTheCountNeverGoesBelowZero) {
    win(3);
    // The keys are taken away before a slot has been opened, so the click is refused for want of a
    // key and not for want of openings.
    GameSettings::setNumKeys(0);
    w()->onSlotClick(w()->slots()[0].get());
    EXPECT_FALSE(w()->slots()[0]->activated());
    EXPECT_EQ(GameSettings::NumKeys(), 0);
}

TEST_F(BonusWindowTest, WithEverySlotOpenTheCloseButtonShowsAtOnce) {
    win(3);
    w()->numSlotsToOpen = 9;
    GameSettings::setNumKeys(9);
    for (int i = 0; i < 9; ++i) {
        // Should the openings run out before the ninth slot, the advertisement reward grants more
        // and the loop goes on.
        if (w()->leftSlotsToOpen() == 0) w()->onRewardAdReward();
        w()->onSlotClick(w()->slots()[size_t(i)].get());
        stepSeconds(0.4f);
    }
    // Only 1.4 s after the last click, when three openings would still leave the button hidden;
    // with no slot left to open there is no such delay.
    stepSeconds(1.f);
    EXPECT_TRUE(w()->closeBtn()->activeSelf());
}

TEST_F(BonusWindowTest, WithoutAShopTheFirstPrizeIsTheMoneyPrizeOnTheSixthOpening) {
    win(3);
    openSlots(3);
    stepSeconds(1.5f);
    // The reward allows three more openings, so slots 3 to 5 are openings four to six.
    w()->onRewardAdReward();
    const int before = GameSettings::NumCoins();
    for (int i = 3; i < 6; ++i) {
        w()->onSlotClick(w()->slots()[size_t(i)].get());
        stepSeconds(0.4f);
    }
    stepSeconds(1.5f);
    EXPECT_EQ(wc::Prefs::getInt("BonusWindowGotFirstPrize", 0), 1);
    // The sixth opening pays 300 instead of its slot's own amount, so only slots 3 and 4 are
    // added: with 10 and 20 in them the total would be 330.
    int paid = 300;
    for (int i = 3; i < 5; ++i) paid += w()->slots()[size_t(i)]->numDiamonds();
    EXPECT_EQ(GameSettings::NumCoins() - before, paid);
}

}  // namespace
}  // namespace game::test
