/*
 * Plays the win path of the shipped levels from the first tap to the payout, covering the ordinary
 * reward, the bonus window and the multiplier bar, and compares two popups with stored pictures.
 * SetUp boots the game to its start screen; winLevel then starts a level by touch, forces the win
 * and waits for what follows it. The payout checks compare the saved coins, the pending reward and
 * the HUD text, which have to agree once the coin animation is over. Simulated time drives
 * everything, so the waits between steps are part of each scenario.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "engine/save/Prefs.h"
#include "engine/services/ServicesModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "game/cycle/GameController.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/SlotController.h"
#include "game/hud/UIManager.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/MultiplierProgressBar.h"
#include "game/screens/RateUsWindow.h"
#include "game/screens/ReviveScreen.h"
#include "game/screens/StartScreen.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

// Wins of the shipped levels, driven through the level controller's win path, with the
// game's own scenes. WILDCALL_SHOTS=<folder> also writes a picture of each screen.
class ContentWinTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
        wc::installRender();
        // The variable decides whether pictures are taken at all. Offscreen rendering starts
        // before the first scene loads, and the non-empty folder name later tells TearDown to stop
        // it.
        if (const char* dir = std::getenv("WILDCALL_SHOTS")) {
            shots_ = dir;
            wc::startOffscreenRendering(720, 1280);
        }
        wc::SceneManager::loadScene(0);
        stepSeconds(3);
    }
    void TearDown() override {
        if (!shots_.empty()) wc::stopOffscreenRendering();
        CycleTest::TearDown();
    }
    // The picture is requested for the next frame, so the step is needed to produce it. Without a
    // folder this returns before stepping, which means a run with pictures is one frame longer per
    // shot; the waits in the tests must not depend on exact frames.
    void shoot(const std::string& name) {
        if (shots_.empty()) return;
        wc::Screenshot::request(shots_ + "/" + name + ".png", {wc::Time::frameCount() + 1});
        step();
    }
    // A finger on the middle of the screen starts the level, as a player does.
    void tapToStart() {
        const wc::Vec2 mid(float(wc::Application::screenWidth()) / 2, float(wc::Application::screenHeight()) / 2);
        // Press and release fall on separate frames, so the game sees a touch that is held and
        // then lifted.
        wc::Input::feedPointer(wc::PointerEventType::Down, 0, mid);
        step();
        wc::Input::feedPointer(wc::PointerEventType::Up, 0, mid);
        step();
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(GameController::GameStarted);
    }
    void winLevel() {
        tapToStart();
        stepSeconds(1);
        GameController::current()->onWin(2);
        stepSeconds(2.7f);
    }
    static std::string hudCoins() { return UIManager::current()->moneyTF->text(); }
    std::string shots_;
};

TEST_F(ContentWinTest, LevelsOneAndTwoPayTheirRewardAndLeadToTheNextLevel) {
    shoot("start-screen");
    winLevel();
    ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    stepSeconds(2.5f);
    shoot("level-complete-1");
    clickButton(LevelCompleteScreen2::current()->gameObject(), "NextBtn");
    stepSeconds(0.5f);
    shoot("level-complete-1-coins");
    // Together with the half second before the picture this gives the coins four seconds to
    // arrive. The balance and the HUD text are read only after that.
    stepSeconds(3.5f);
    EXPECT_EQ(wc::Prefs::getInt("NumCoins", 0), 100);  // the minimum after level 1
    // The pending reward is back to 0 once it has been paid, so it cannot be added again to the
    // next level's.
    EXPECT_EQ(wc::Prefs::getInt("LCSCollected_NumDiamonds2", -1), 0);
    EXPECT_EQ(hudCoins(), "100");
    EXPECT_EQ(GameSettings::curLevel(), 2);
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 2);
    EXPECT_TRUE(StartScreen::current()->gameObject()->activeSelf());

    winLevel();
    ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    stepSeconds(2.5f);  // level 2 frees the elephant: the item completes
    shoot("level-complete-2");
    EXPECT_TRUE(LevelCompleteScreen2::current()->isCompleteItem());
    clickButton(LevelCompleteScreen2::current()->gameObject(), "UseBtnFree");
    stepSeconds(4.5f);
    EXPECT_EQ(GameSettings::curLevel(), 3);
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 3);
    EXPECT_EQ(wc::Prefs::getInt("LCSCollected_NumDiamonds2", -1), 0);
    EXPECT_EQ(hudCoins(), std::to_string(GameSettings::NumCoins()));
}

TEST_F(ContentWinTest, ThreeKeysOpenTheBonusWindowWhichClosesIntoTheLevelCompleteScreen) {
    // The keys must be in place before the win, since the win path is what opens the bonus window.
    // Each slot opened below uses up one key, and the count ends at 0.
    GameSettings::setNumKeys(3);
    winLevel();
    BonusWindowController* w = BonusWindowController::current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isActive());
    stepSeconds(0.6f);
    shoot("bonus-window");
    for (int i = 0; i < 3; ++i) {
        w->onSlotClick(w->slots()[size_t(i)].get());
        stepSeconds(0.4f);
    }
    shoot("bonus-window-open");
    // The close button is checked only after this wait, once the last slot has been opened.
    stepSeconds(4.5f);
    EXPECT_EQ(GameSettings::NumKeys(), 0);
    ASSERT_TRUE(w->closeBtn()->activeSelf());
    clickButton(w->gameObject(), "CloseBtn");
    stepSeconds(0.8f);
    EXPECT_TRUE(LevelCompleteScreen2::IsActive());
}

TEST_F(ContentWinTest, AfterLevelThreeTheBarPaysTheRewardTimesTheFactorItPointsAt) {
    GameSettings::setCurLevel(4);
    // The level number was changed behind the running game, so the scenes are loaded again to
    // start from level 4.
    wc::SceneManager::loadScene(0);
    stepSeconds(3);
    // This sets a reward already pending before the win; the level's own diamonds come on top,
    // hence the check for at least 20 below.
    LevelCompleteScreen2::setCollectedDiamonds(20);
    winLevel();
    ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    MultiplierProgressBar* bar = LevelCompleteScreen2::current()->multiplierMoneyBar();
    ASSERT_NE(bar, nullptr);
    // Stepping also ends when the limit is reached, so the assertion after it is what detects a
    // bar that did not appear.
    stepUntil([&] { return bar->gameObject()->activeInHierarchy(); }, 5);
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    stepSeconds(0.7f);
    shoot("level-complete-bar");
    const int before = GameSettings::NumCoins();
    const int offered = bar->curMoney();
    const int reward = wc::Prefs::getInt("LCSCollected_NumDiamonds2", 0);
    ASSERT_GE(reward, 20) << "what was pending and the level's own";
    // The offer must be a whole multiple of the reward, from 2 to 5 times. A reward of 20 allows
    // 40, 60, 80 or 100.
    EXPECT_EQ(offered % reward, 0);
    EXPECT_GE(offered / reward, 2);
    EXPECT_LE(offered / reward, 5);
    bar->onMultiplierBtnClick();
    stepSeconds(8);
    // The balance grows by exactly the offer read before the click, so the factor must not change
    // between the reading and the payout.
    EXPECT_EQ(GameSettings::NumCoins() - before, offered);
    EXPECT_EQ(wc::Prefs::getInt("LCSCollected_NumDiamonds2", -1), 0);
    EXPECT_EQ(hudCoins(), std::to_string(GameSettings::NumCoins()));
}

// The two popups over an empty view (the level behind them is other tests' business),
// against their stored pictures.
TEST_F(ContentWinTest, TheReviveAndRateUsScreensLookFinished) {
    // The screen and the surface share one size, so the interface is laid out for the very pixels
    // that are compared.
    wc::Application::setScreen(180, 320, 320);
    auto surface = wc::OffscreenSurface::create(180, 320);
    ASSERT_TRUE(surface) << "no offscreen GL ES 3 context";
    auto expectLooks = [&](const std::string& name) {
        wc::UIRenderer::draw();
        wc::RenderPipeline::renderFrame(*surface);
        std::vector<uint8_t> px;
        surface->readPixels(px);
        wc::test::expectMatchesGolden(*surface, px, "tests/game/cycle/golden/" + name + ".png", 100,
                                      "wildcall-" + name + "-actual.png");
    };
    tapToStart();
    wc::Camera* cam = wc::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->clearFlags = wc::ClearFlags::SolidColor;
    cam->backgroundColor = wc::Color(0.12f, 0.23f, 0.17f, 1);
    // With the far plane only 1% beyond the near one, practically all of the level is clipped and
    // the plain background colour remains, which keeps the pictures independent of level content.
    cam->farClipPlane = cam->nearClipPlane * 1.01f;
    RateUsWindow::current()->show(nullptr);
    stepSeconds(1.f);
    RateUsWindow::current()->onStarClicked(4);
    stepSeconds(0.5f);
    shoot("rate-us");
    // A fatal failure inside the lambda would end only the lambda; this wrapper stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(expectLooks("rate-us"));
    clickButton(GameObjectHelper::getChildByName(RateUsWindow::current()->gameObject(), "PopUp"), "CloseBtn");
    stepSeconds(1.f);
    ReviveScreen::Activate();
    stepSeconds(1.5f);
    shoot("revive");
    ASSERT_NO_FATAL_FAILURE(expectLooks("revive"));
}

}  // namespace
}  // namespace game::test
