/*
 * Checks the ways a level ends other than by playing on: a restart from inside the level, a
 * restart from the fail screen, leaving the level-complete screen, and quitting the application.
 * Restarts go through the fade and replace the controller, whereas a quit saves the progress, time
 * and level type so that the next run can send the report. The tests read the level_finish events
 * and the saved values to see that a level is reported once at most.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/save/Prefs.h"
#include "game/characters/Character.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/GameController.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/CanvasGroups.h"
#include "game/screens/FailScreen.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

class RestartAndExitTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        addScene("Level", levelRoots());
    }
    void startLevel(int enemies = 0) {
        loadNow("Level");
        // The enemies are created before the first steps so that the controller counts them; that
        // count is the base of the progress percentage.
        for (int i = 0; i < enemies; ++i) wc::GameObject::create("Enemy")->addComponent<Character>();
        step(2);
        GameController::StartGame();
        step();
    }
    int finishes(const std::string& result) const {
        int n = 0;
        for (auto& e : events("level_finish")) n += e["params"]["result"] == result;
        return n;
    }
    // A new run in this process; the files on disk stay.
    void newRun() {
        wc::Engine::resetRun();
        // The level is loaded but not started, so a report found afterwards comes from the load
        // itself.
        loadNow("Level");
        step(2);
    }
};

TEST_F(RestartAndExitTest, TheInLevelRestartReportsARestartOnceAndReloadsThroughTheFade) {
    startLevel(4);
    Character::allChars()[0]->isDead = true;
    GameController::current()->restart(true);
    GameController::current()->restart(true);
    EXPECT_EQ(finishes("restart"), 1);
    // One of four counted enemies is dead: 1 / 4 = 25 percent. The second restart adds no event,
    // as the first one is already under way.
    EXPECT_EQ(events("level_finish").back()["params"]["progress"], 25);
    EXPECT_EQ(progressions().back(), "fail:LEVEL1");
    EXPECT_TRUE(GameController::IsRestartedLevel);
    EXPECT_TRUE(FadeEffectSceneLoad::IsFading());
    wc::Ref<GameController> old(GameController::current());
    stepSeconds(2);
    EXPECT_FALSE(old);
    ASSERT_NE(GameController::current(), nullptr);
    EXPECT_FALSE(FadeEffectSceneLoad::IsFading());
    EXPECT_FALSE(GameController::GameStarted);
    EXPECT_TRUE(GameController::IsRestartedLevel);  // until the level-complete screen is left
}

TEST_F(RestartAndExitTest, TheFailScreensRestartSendsNothing) {
    startLevel();
    GameController::current()->onFail();
    ASSERT_TRUE(FailScreen::IsActive());
    clickButton(FailScreen::current()->gameObject(), "RestartBtn");
    clickButton(FailScreen::current()->gameObject(), "RestartBtn");
    EXPECT_EQ(finishes("restart"), 0);
    // The one event is the loss sent by onFail(); neither click on the button adds another.
    EXPECT_EQ(events("level_finish").size(), 1u);
    EXPECT_FALSE(GameController::IsRestartedLevel);
    EXPECT_TRUE(FadeEffectSceneLoad::IsFading());
}

TEST_F(RestartAndExitTest, LeavingTheLevelCompleteScreenClearsTheRestartFlagAndReloads) {
    startLevel();
    GameController::IsRestartedLevel = true;
    GameController::current()->onWin(2);
    // The screen opens 1.3 x 2 = 2.6 seconds after the win, so 2.7 is just past it.
    stepSeconds(2.7f);
    ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    clickButton(LevelCompleteScreen2::current()->gameObject(), "NextBtn");
    EXPECT_FALSE(GameController::IsRestartedLevel);
    // With raycasts off the screen takes no more clicks while the fade runs.
    EXPECT_FALSE(CanvasGroups::ensure(LevelCompleteScreen2::current()->gameObject())->blocksRaycasts());
    EXPECT_TRUE(FadeEffectSceneLoad::IsFading());
    EXPECT_EQ(events("level_finish").size(), 1u);
}

TEST_F(RestartAndExitTest, QuittingDuringALevelReportsItOnceInTheNextRun) {
    startLevel(2);
    Character::allChars()[0]->isDead = true;
    // The time is saved in whole seconds, so 3.5 seconds of play give 3; one of two enemies dead
    // gives 50 percent.
    stepSeconds(3.5f);
    wc::Application::quit();
    EXPECT_EQ(wc::Prefs::getInt("LevelProgressPercByEnemiesOnExit", -1), 50);
    EXPECT_FLOAT_EQ(wc::Prefs::getFloat("LevelTimeOnExit", -1), 3);
    EXPECT_EQ(wc::Prefs::getString("LevelTypeOnExit", ""), "normal_mode");

    newRun();
    auto closed = events("level_finish");
    ASSERT_EQ(finishes("game_closed"), 1);
    auto& p = closed.back()["params"];
    EXPECT_EQ(p["progress"], 50);
    // The late report has to carry the time as a float even though the saved value is whole.
    EXPECT_TRUE(p["time"].is_number_float());
    EXPECT_FLOAT_EQ(p["time"].get<float>(), 3);
    EXPECT_EQ(p["level_type"], "normal_mode");
    EXPECT_EQ(p["level_number"], 1);
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", -1), 0);

    GameController::StartGame();
    GameController::current()->restart(false);
    stepSeconds(2);
    EXPECT_EQ(finishes("game_closed"), 1);  // later levels of the run report nothing late
}

TEST_F(RestartAndExitTest, AFinishedLevelIsNotReportedLate) {
    startLevel();
    // The loss has been reported already and clears NeedSendLevelFinishEvent, so quitting leaves
    // nothing for the next run to send.
    GameController::current()->onFail();
    wc::Application::quit();
    newRun();
    EXPECT_EQ(finishes("game_closed"), 0);
}

TEST_F(RestartAndExitTest, PausingBeforeTheFirstFrameEndsWritesNoExitValues) {
    loadNow("Level");
    // No frame has run since the load, so the controller has no level values to save yet. After
    // two steps the same pause writes them.
    wc::Application::pause(true);
    wc::Application::pause(false);
    EXPECT_FALSE(wc::Prefs::hasKey("LevelTimeOnExit"));
    step(2);
    wc::Application::pause(true);
    EXPECT_TRUE(wc::Prefs::hasKey("LevelTimeOnExit"));
}

TEST_F(RestartAndExitTest, MoreEnemiesAliveThanCountedGiveANegativeProgress) {
    startLevel(2);
    // Two enemies were counted at the start and four are alive now: (2 - 4) / 2 = -100 percent.
    // The value is not clamped at zero, and the event carries it as it is.
    for (int i = 0; i < 2; ++i) wc::GameObject::create("Late")->addComponent<Character>();
    EXPECT_FLOAT_EQ(GameController::current()->getLevelCompletePercByEnemies(), -100);
    GameController::current()->onFail();
    EXPECT_EQ(events("level_finish").back()["params"]["progress"], -100);
}

TEST_F(RestartAndExitTest, DestroyingTheControllerDropsItsPendingSteps) {
    startLevel();
    GameController::current()->onWin(2);
    GameController::current()->restart(false);
    // Three seconds pass the 2.6 at which the win would open its screen. The reload has destroyed
    // the old controller by then, and the waiting step must go with it instead of acting on the
    // new level.
    stepSeconds(3);
    ASSERT_NE(GameController::current(), nullptr);
    EXPECT_FALSE(LevelCompleteScreen2::IsActive());
}

}  // namespace
}  // namespace game::test
