/*
 * Checks the revive offer after a failed level: the countdown, the two answers and the single
 * outcome they may have. `die` loads level and interface, waits for an advertisement and fails the
 * level; the cases then step through the pop-in and the countdown and count the reported losses.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/services/ServicesModule.h"
#include "game/cycle/GameController.h"
#include "game/screens/FailScreen.h"
#include "game/screens/ReviveScreen.h"
#include "game/services/APIManager.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class ReviveScreenTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
    }
    void die(float timeout = 5) {
        json ui = interfaceRoots();
        // The revive screen is reached by position, as second child of the first interface root
        // with its component in second place, so a reordering in interfaceRoots breaks this.
        json& revive = ui[0]["children"][1];
        revive["components"][1]["reviveTimeout"] = timeout;
        revive["components"][1]["progressBarObject"] = "HUD/ReviveScreen/Bar";
        revive["children"].push_back(uiObject("Bar", json::array({{{"type", "Image"}}})));
        ui.push_back({{"name", "APIManager"}, {"components", json::array({{{"type", "APIManager"}}})}});
        addScene("Level", levelRoots());
        addScene("UI", ui);
        loadNow("Level");
        wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        stepSeconds(3);
        // Makes sure that a rewarded advertisement is ready before the level is failed.
        ASSERT_TRUE(APIManager::IsRewardedAdReady());
        GameController::StartGame();
        step();
        GameController::current()->onFail();
    }
    int loses() const {
        int n = 0;
        // The comparison gives 0 or 1, so this adds one for each finish reported as lost.
        for (auto& e : events("level_finish")) n += e["params"]["result"] == "lose";
        return n;
    }
    static ReviveScreen* s() { return ReviveScreen::current(); }
};

TEST_F(ReviveScreenTest, TheCountdownStartsAfterThePopInAndTimesOutOnce) {
    die();
    stepSeconds(0.25f);
    EXPECT_FALSE(s()->isShown());  // still popping in
    stepSeconds(0.1f);
    EXPECT_TRUE(s()->isShown());
    // The countdown lasts 5 seconds from the end of the pop-in, so 2.5 seconds later the bar is
    // about half full.
    stepSeconds(2.5f);
    EXPECT_NEAR(s()->fill(), 0.5f, 0.03f);
    // 2.6 more seconds take the countdown past its end; the remaining 0.65 let the screen close
    // and the fail screen open.
    stepSeconds(2.6f + 0.2f + 0.45f);
    EXPECT_EQ(loses(), 1);
    EXPECT_TRUE(FailScreen::IsActive());
    s()->onNoThanksBtnClick();  // the showing is resolved
    stepSeconds(2);
    EXPECT_EQ(loses(), 1);
}

TEST_F(ReviveScreenTest, ARevivePunchesThenShowsTheAdvertisementAndNoCancelFollows) {
    die();
    stepSeconds(1.2f);
    s()->onReviveBtnClick();
    // If this answer counted after the revive, a loss would be reported although the game goes on.
    s()->onNoThanksBtnClick();  // too late: the first choice wins
    EXPECT_EQ(s()->fill(), 0.f);
    stepSeconds(6);  // punch, advertisement, reward
    EXPECT_FALSE(GameController::current()->gameFinished);
    EXPECT_EQ(loses(), 0);
}

TEST_F(ReviveScreenTest, ATimeoutOfZeroTimesOutAtOnce) {
    die(0);
    // No countdown time is added here: the pop-in and the same 0.65 seconds of closing are enough
    // for the loss.
    stepSeconds(0.3f + 0.2f + 0.45f);
    EXPECT_EQ(loses(), 1);
}

}  // namespace
}  // namespace game::test
