/*
 * Checks how the interface scene and the loading overlay live across level reloads. The level
 * scene carries a PermanentSceneController, which brings in the interface scene additively, and a
 * GameStartLoadingOverlay, which waits for a ready report. The tests load the level, step a few
 * frames until the interface is there, then reload through GameController and compare what
 * survived with what was reset.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/cycle/PermanentSceneController.h"
#include "game/hud/UIManager.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class InterfaceSceneTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        json roots = levelRoots();
        roots.push_back({{"name", "PermanentSceneController"},
                         {"components", json::array({{{"type", "PermanentSceneController"}}})}});
        roots.push_back({{"name", "GameStartLoadingOverlay"},
                         {"components", json::array({{{"type", "GameStartLoadingOverlay"}}})}});
        addScene("Level", roots);
        addScene(PermanentSceneController::kSceneName, interfaceRoots());
    }
    static wc::GameObject* restartButton() {
        return GameObjectHelper::getChildByName(UIManager::current()->gameObject(), "IngameRestartBtn");
    }
    void reload() {
        GameController::current()->restart(false);
        // restart() only begins the reload, which goes through a fade, so time has to pass before
        // the new level can be looked at.
        stepSeconds(1.5f);
    }
};

TEST_F(InterfaceSceneTest, TheInterfaceSceneLoadsOnceAndItsRootsPersistAtOnce) {
    loadNow("Level");
    step(6);
    ASSERT_NE(UIManager::current(), nullptr);
    EXPECT_TRUE(UIManager::current()->gameObject()->persistent());
    EXPECT_TRUE(StartScreen::current()->gameObject()->root()->persistent());
    // The Ref is taken before the reloads, so it stays true only if this very HUD survives; a
    // replacement made by a later load would leave it false.
    wc::Ref<UIManager> hud(UIManager::current());
    GameController::StartGame();
    reload();
    reload();
    EXPECT_TRUE(hud);
    int huds = 0, keepers = 0;
    wc::SceneManager::forEachLoadedScene([&](wc::Scene* s) {
        // Each load of the level brings another PermanentSceneController root, so after two
        // reloads a count of one shows that the extra copies are gone. The comparisons add 0 or 1
        // for each root.
        for (auto* r : s->rootObjects()) {
            huds += r->getComponent<UIManager>() != nullptr;
            keepers += r->getComponent<PermanentSceneController>() != nullptr;
        }
    });
    EXPECT_EQ(huds, 1);
    EXPECT_EQ(keepers, 1);
}

TEST_F(InterfaceSceneTest, EveryReloadShowsTheStartScreenAndRearmsTheHud) {
    loadNow("Level");
    step(6);
    EXPECT_FALSE(restartButton()->activeSelf());
    GameController::StartGame();
    EXPECT_TRUE(restartButton()->activeSelf());
    // Hidden by hand, so that finding it active after the reload proves the reload shows it.
    StartScreen::current()->gameObject()->setActive(false);
    GameController::current()->onFail();
    EXPECT_FALSE(restartButton()->activeSelf());
    reload();
    EXPECT_TRUE(StartScreen::current()->gameObject()->activeSelf());
    EXPECT_FALSE(GameController::GameStarted);
    GameController::StartGame();
    EXPECT_TRUE(restartButton()->activeSelf());
}

TEST_F(InterfaceSceneTest, AReloadBeforeTheFirstStartKeepsTheHud) {
    loadNow("Level");
    step(6);
    wc::Ref<UIManager> hud(UIManager::current());
    reload();
    EXPECT_TRUE(hud);
}

TEST_F(InterfaceSceneTest, TheOverlayGoesTwoFramesAfterTheReadyReportAndNeverReturns) {
    loadNow("Level");
    step();
    ASSERT_TRUE(GameStartLoadingOverlay::IsActive());
    wc::Ref<GameStartLoadingOverlay> overlay(GameStartLoadingOverlay::current());
    GameStartLoadingOverlay::Deactivate();
    // The report is counted in frames: still active after one step, inactive after two, and the
    // component itself destroyed by the third.
    step();
    EXPECT_TRUE(GameStartLoadingOverlay::IsActive());
    step();
    EXPECT_FALSE(GameStartLoadingOverlay::IsActive());
    step();
    EXPECT_FALSE(overlay);
    GameController::StartGame();
    reload();
    EXPECT_FALSE(GameStartLoadingOverlay::IsActive());
    // The reloaded level has its own overlay root, so the lookup by name proves that this second
    // copy is gone too.
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("GameStartLoadingOverlay"), nullptr);
}

TEST_F(InterfaceSceneTest, AReadyReportBeforeTheOverlayExistsIsKept) {
    // Reported while no level is loaded; the overlay must still appear and then leave after the
    // usual two frames.
    GameStartLoadingOverlay::Deactivate();
    loadNow("Level");
    ASSERT_TRUE(GameStartLoadingOverlay::IsActive());
    step(2);
    EXPECT_FALSE(GameStartLoadingOverlay::IsActive());
}

}  // namespace
}  // namespace game::test
