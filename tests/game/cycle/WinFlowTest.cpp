/*
 * Checks the chain of windows after a won level, and the report and reward that go with it.
 * onWin() sends the event, advances the level and works out the reward at once, then opens the
 * windows later: the rate-us window if it is due, otherwise the bonus window when enough keys are
 * held, otherwise the level-complete screen. Closing a window leads on to the next one after a
 * short wait. The tests destroy some of the windows to see that the chain still reaches an end.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/economy/BonusWindowController.h"
#include "game/level/ActionZone.h"
#include "game/level/ChasingMode.h"
#include "game/level/ChasingModeEnemiesController.h"
#include "game/level/FinalMode.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/RateUsWindow.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class WinFlowTest : public CycleTest {
protected:
    // A level at `level` with `keys` held, a bonus key window, and the interface scene
    // (with its rate-us window) when asked for.
    void startLevel(int level, int keys, bool withInterface = true) {
        // Level and keys are saved before the scene loads, so that the level starts with them.
        wc::Prefs::setInt("Level", level);
        wc::Prefs::setInt("NumKeys", keys);
        // Equal bounds fix the reward at 10 diamonds a unit, which makes the totals in the reward
        // tests exact.
        json roots = levelRoots({{"LEVELS_NUM_DIAMONDS", {{"min", 10}, {"max", 10}}}});
        roots.push_back(uiObject("BonusWindow", json::array({{{"type", "BonusWindowController"}}})));
        addScene("Level", roots);
        addScene("MainScene_PermanentEls", interfaceRoots());
        loadNow("Level");
        if (withInterface)
            wc::SceneManager::loadSceneFileNow(
                wc::SceneManager::buildScenePath(wc::SceneManager::buildIndexByName("MainScene_PermanentEls")),
                wc::LoadSceneMode::Additive);
        step(2);
        GameController::StartGame();
        step();
    }
    static bool bonusOpen() { return BonusWindowController::current()->isActive(); }
    static bool completeOpen() { return LevelCompleteScreen2::IsActive(); }
};

struct DelayCase {
    int keys;
    float delay;
    float opensAfter;
    bool bonus;
};

class WinDelayTest : public WinFlowTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(WinDelayTest, TheNextWindowOpensAfterOnePointThreeTimesTheDelay) {
    const DelayCase c = GetParam();
    startLevel(1, c.keys, false);
    GameController::current()->onWin(c.delay);
    // Looks 0.05 seconds before the expected moment and 0.05 after it, so a window that opens
    // early fails as well as a late one.
    stepSeconds(c.opensAfter - 0.05f);
    EXPECT_FALSE(bonusOpen());
    EXPECT_FALSE(completeOpen());
    stepSeconds(0.1f);
    EXPECT_EQ(bonusOpen(), c.bonus);
    EXPECT_EQ(completeOpen(), !c.bonus);
}

// Three keys lead to the bonus window and two to the level-complete screen, each with both delays.
INSTANTIATE_TEST_SUITE_P(KeysAndCallers, WinDelayTest,
                         ::testing::Values(DelayCase{3, 2.f, 2.6f, true}, DelayCase{2, 2.f, 2.6f, false},
                                           DelayCase{3, 1.5f, 1.95f, true}, DelayCase{2, 1.5f, 1.95f, false}));

TEST_F(WinFlowTest, TheLevelCompleteScreenFollowsTheBonusWindowAfterItCloses) {
    startLevel(1, 3, false);
    GameController::current()->onWin(2);
    stepSeconds(2.7f);
    ASSERT_TRUE(bonusOpen());
    BonusWindowController::current()->close(false);
    // The next screen opens between 0.25 and 0.35 seconds after the close.
    stepSeconds(0.25f);
    EXPECT_FALSE(completeOpen());
    stepSeconds(0.1f);
    EXPECT_TRUE(completeOpen());
}

TEST_F(WinFlowTest, WithTheRateUsWindowDueItOpensFirstAndTheChainGoesOnWhenItCloses) {
    // Level 5 makes the rate-us window due, and two keys are too few for the bonus window, so only
    // the level-complete screen is left to follow.
    startLevel(5, 2);
    GameController::current()->onWin(2);
    EXPECT_EQ(GameSettings::curLevel(), 6);
    stepSeconds(0.25f);
    EXPECT_FALSE(RateUsWindow::IsActive());
    stepSeconds(0.1f);
    ASSERT_TRUE(RateUsWindow::IsActive());
    stepSeconds(3.f);  // the 1.3 x delay is not used
    EXPECT_FALSE(completeOpen());
    clickButton(GameObjectHelper::getChildByName(RateUsWindow::current()->gameObject(), "PopUp"), "CloseBtn");
    // The first 0.4 seconds are for the click and the closing of the window; after them comes the
    // same wait of 0.25 to 0.35 seconds as behind the bonus window.
    stepSeconds(0.4f + 0.25f);
    EXPECT_FALSE(completeOpen());
    stepSeconds(0.1f);
    EXPECT_TRUE(completeOpen());
    EXPECT_EQ(RateUsWindow::TimesShowed(), 1);
}

TEST_F(WinFlowTest, TheRateUsRuleSeesTheWonLevelBeforeItAdvances) {
    startLevel(4, 2);  // due from level 5: the advanced number would make it due
    GameController::current()->onWin(2);
    stepSeconds(0.5f);
    EXPECT_FALSE(RateUsWindow::IsActive());
    // 0.5 + 2.2 = 2.7 seconds, just past the usual 2.6, because no rate-us window has shortened
    // the wait.
    stepSeconds(2.2f);
    EXPECT_TRUE(completeOpen());
}

TEST_F(WinFlowTest, ARateUsWindowGoneBeforeItsTurnDoesNotStallTheWin) {
    startLevel(5, 2);
    GameController::current()->onWin(2);
    // Destroyed after the win has already chosen it. Its turn comes at about 0.3 seconds, finds
    // nothing to open, and the chain goes on about 0.3 later: closed at 0.55, open at 0.65.
    wc::Engine::destroy(RateUsWindow::current()->gameObject());
    stepSeconds(0.3f + 0.25f);
    EXPECT_FALSE(completeOpen());
    stepSeconds(0.1f);
    EXPECT_TRUE(completeOpen());
}

TEST_F(WinFlowTest, ABonusWindowGoneBeforeItsTurnLeavesTheLevelCompleteScreen) {
    startLevel(1, 3, false);
    GameController::current()->onWin(2);
    // Here the missing window costs no extra wait: the level-complete screen takes its place at
    // 2.6 seconds.
    wc::Engine::destroy(BonusWindowController::current()->gameObject());
    stepSeconds(2.7f);
    EXPECT_TRUE(completeOpen());
}

TEST_F(WinFlowTest, WithoutALevelCompleteScreenTheWinReloadsForTheNextLevel) {
    startLevel(1, 0, false);
    wc::Engine::destroy(LevelCompleteScreen2::current()->gameObject());
    // Lets the destruction take effect before the win looks for the screen.
    step();
    GameController::current()->onWin(2);
    stepSeconds(2.7f);
    EXPECT_TRUE(FadeEffectSceneLoad::IsFading());
}

TEST_F(WinFlowTest, AWinIsReportedOnceWithItsParametersInOrder) {
    wc::Prefs::setInt("CurNumRevives", 2);
    startLevel(3, 0, false);
    stepSeconds(4.f);
    GameController::current()->onWin(2);
    // The first result stands: neither the second win nor the loss adds an event, and isWin stays
    // true.
    GameController::current()->onWin(2);
    GameController::current()->onFail();
    auto finishes = events("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [k, v] : finishes[0]["params"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "result", "level_name", "level_count", "level_loop",
                                              "progress", "time", "level_type", "continue"}));
    EXPECT_EQ(finishes[0]["params"]["result"], "win");
    EXPECT_EQ(finishes[0]["params"]["level_number"], 3);
    EXPECT_EQ(finishes[0]["params"]["progress"], 100);
    EXPECT_EQ(finishes[0]["params"]["time"], 4);
    // The revives saved before the level are reported with the win and only then set back to 0.
    EXPECT_EQ(finishes[0]["params"]["continue"], 2);
    EXPECT_EQ(finishes[0]["params"]["level_count"], 1);
    EXPECT_EQ(finishes[0]["params"]["level_loop"], 1);
    EXPECT_EQ(finishes[0]["params"]["level_type"], "normal_mode");
    EXPECT_EQ(progressions().back(), "complete:LEVEL3");
    EXPECT_EQ(wc::Prefs::getInt("CurNumRevives", -1), 0);
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", -1), 0);
    EXPECT_EQ(GameSettings::curLevel(), 4);
    EXPECT_TRUE(GameController::current()->isWin);
}

TEST_F(WinFlowTest, TheRewardCountsZonesAndTheFinalStageOrTheEnemyGroups) {
    startLevel(1, 0, false);
    for (int i = 0; i < 2; ++i) wc::GameObject::create("Zone")->addComponent<ActionZone>();
    wc::GameObject::create("Final")->addComponent<FinalMode>()->numMoneyCollected = 5;
    GameController::current()->onWin(2);
    // Two zones and the final stage make three units of 10 diamonds, and the 5 collected in the
    // final stage are added: 30 + 5 = 35.
    EXPECT_EQ(LevelCompleteScreen2::collectedDiamonds(), 10 * 3 + 5);
    EXPECT_EQ(wc::Prefs::getInt("LCSCollected_NumDiamonds2", 0), 35);
}

TEST_F(WinFlowTest, AChasingLevelPaysPerEnemyGroup) {
    startLevel(1, 0, false);
    wc::GameObject* groups = wc::GameObject::create("Groups");
    for (int i = 0; i < 4; ++i) wc::GameObject::create("Group")->setParent(groups);
    // Switched off before init(), so the fourth group is not paid for: 3 x 10 = 30.
    groups->child(3)->setActive(false);
    auto* controller = wc::GameObject::create("Enemies")->addComponent<ChasingModeEnemiesController>();
    controller->init(groups);
    wc::GameObject::create("Chasing")->addComponent<ChasingMode>()->enemiesController = controller;
    GameController::current()->onWin(1.5f);
    EXPECT_EQ(LevelCompleteScreen2::collectedDiamonds(), 10 * 3);
    EXPECT_EQ(events("level_finish").back()["params"]["level_type"], "chasing_mode");
}

}  // namespace
}  // namespace game::test
