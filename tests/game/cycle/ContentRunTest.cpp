/*
 * Runs the real scenes from the build list through a boot, a win and a loss, and compares the
 * screens shown with the saved values and the analytics events. SetUp installs the engine modules
 * and then loads scene 0, which leads on to the main scene by itself, so each test first steps
 * time until the game is ready. Wins and losses are forced through the level controller, not
 * played.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/save/Prefs.h"
#include "engine/services/ServicesModule.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/cycle/PermanentSceneController.h"
#include "game/hud/UIManager.h"
#include "game/screens/FailScreen.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/ReviveScreen.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

// The game's own scenes from the build list: boot, main scene, interface scene.
class ContentRunTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        // The player rig's hands and effects.
        wc::installAnimation();
        wc::installParticles();
        wc::installPhysics();  // the level kit's ground colliders
        wc::installPuppet();   // the enemies' ragdolls
        wc::installServices({false, true});
        wc::SceneManager::loadScene(0);
    }
    // Results come back in the order they were sent, so a test can compare the whole sequence and
    // catch a duplicate or a missing event as well as a wrong one.
    std::vector<std::string> finishes() const {
        std::vector<std::string> out;
        for (auto& e : events("level_finish")) out.push_back(e["params"]["result"].get<std::string>());
        return out;
    }
};

TEST_F(ContentRunTest, BootsIntoLevelOneBehindTheInterfaceScene) {
    // Five frames is too early for the boot scene to have handed over; the three seconds that
    // follow are ample.
    step(5);
    EXPECT_EQ(wc::SceneManager::activeScene()->name(), "Boot");
    stepSeconds(3);
    EXPECT_EQ(wc::SceneManager::activeScene()->name(), "Main");
    ASSERT_NE(GameController::current(), nullptr);
    ASSERT_NE(UIManager::current(), nullptr);
    EXPECT_TRUE(UIManager::current()->gameObject()->persistent());
    EXPECT_TRUE(StartScreen::current()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(GameStartLoadingOverlay::IsActive());
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 1);
    EXPECT_EQ(countProblems("unknown"), 0) << (problems().empty() ? "" : problems().front());
    EXPECT_EQ(countProblems("not found"), 0);
}

TEST_F(ContentRunTest, AWinAdvancesToTheNextTemplateAndALossIsReported) {
    stepSeconds(3);
    GameController::StartGame();
    stepSeconds(1);
    GameController::current()->onWin(2);
    // The win screen opens after a delay, so the assertion has to wait for it.
    stepSeconds(2.7f);
    ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    clickButton(LevelCompleteScreen2::current()->gameObject(), "NextBtn");
    stepSeconds(4);  // the reward's coins fly to the HUD first
    EXPECT_EQ(GameSettings::curLevel(), 2);
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 2);
    EXPECT_TRUE(StartScreen::current()->gameObject()->activeSelf());

    GameController::StartGame();
    // The loss offers a revive first. The "lose" result is checked only after the offer has run
    // out unanswered and the fail screen is up.
    GameController::current()->onFail();
    ASSERT_TRUE(ReviveScreen::current()->gameObject()->activeSelf());
    stepSeconds(6);  // the offer runs out
    EXPECT_TRUE(FailScreen::IsActive());
    EXPECT_EQ(finishes(), (std::vector<std::string>{"win", "lose"}));
    EXPECT_EQ(events("level_start").size(), 2u);
    EXPECT_EQ(events("level_start").back()["params"]["level_name"], "level_2");
    // The win moved the level from 1 to 2 and the loss leaves it there.
    EXPECT_EQ(wc::Prefs::getInt("Level", 0), 2);
    EXPECT_EQ(wc::Prefs::getInt("NumLevelsStart", 0), 2);
    // The default of -1 differs from the expected 0, so a key that was never written fails here.
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", -1), 0);
    EXPECT_TRUE(wc::Prefs::hasKey("LCSCollected_NumDiamonds2"));  // the templates have no zones yet: 0
}

}  // namespace
}  // namespace game::test
