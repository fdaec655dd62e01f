/*
 * Checks which haptic ticks a level gives, by reading the engine's record of played ticks as a
 * string such as "LMM". SetUp's frame accounts for the first "L", the level load; starting adds an
 * "M", and `finish` then adds one for a win or two for a loss. Button selections tick only after
 * the first frames, and a stored switch silences everything.
 */
#include "engine/core/SceneManager.h"
#include "engine/haptics/Haptics.h"
#include "engine/save/Prefs.h"
#include "game/cycle/GameController.h"
#include "game/services/VibrationController.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

using wc::HapticKind;

class VibrationControllerTest : public ServicesGameTest {
protected:
    void SetUp() override {
        ServicesGameTest::SetUp();
        gc = wc::GameObject::create("GameController")->addComponent<GameController>();
        vc = wc::GameObject::create("VibrationController")->addComponent<VibrationController>();
        step();
    }
    // The haptic ticks so far, as "L" light and "M" medium, each with its real time.
    static std::vector<std::pair<char, float>> ticks() {
        std::vector<std::pair<char, float>> out;
        for (auto& t : wc::Haptics::played())
            out.emplace_back(t.kind == HapticKind::Light ? 'L' : t.kind == HapticKind::Medium ? 'M' : '?', t.realtime);
        return out;
    }
    static std::string kinds() {
        std::string s;
        for (auto& [k, t] : ticks()) s += k;
        return s;
    }
    void finish(bool win) {
        GameController::StartGame();
        step();
        // Set before gameFinished, so the frame that notices the end already sees the right
        // result.
        gc->isWin = win;
        gc->gameFinished = true;
        step();
    }
    GameController* gc = nullptr;
    VibrationController* vc = nullptr;
};

TEST_F(VibrationControllerTest, ALevelLoadGivesALightTickAndItsStartAMediumOne) {
    EXPECT_EQ(kinds(), "L");
    GameController::StartGame();
    step(3);
    EXPECT_EQ(kinds(), "LM");
}

TEST_F(VibrationControllerTest, AWinGivesOneMediumTick) {
    finish(true);
    seconds(1);
    EXPECT_EQ(kinds(), "LMM");
}

TEST_F(VibrationControllerTest, ALossGivesTwoMediumTicksAboutHalfASecondApart) {
    finish(false);
    seconds(1);
    auto t = ticks();
    // Stops the test unless there are four ticks, so the indexes below are valid. Ticks 2 and 3
    // are the pair for the loss; 0 and 1 came from the load and the start.
    ASSERT_EQ(kinds(), "LMMM");
    EXPECT_NEAR(t[3].second - t[2].second, 0.4f, 1.f / 60 + 0.001f);
}

TEST_F(VibrationControllerTest, ASecondLossAfterAReviveGivesNoTick) {
    finish(false);
    seconds(1);
    // One frame with the flag down makes the next rise look like a new end of the level, yet the
    // ticks for a loss are given only once.
    gc->gameFinished = false;
    step();
    gc->gameFinished = true;
    seconds(1);
    EXPECT_EQ(kinds(), "LMMM");
}

TEST_F(VibrationControllerTest, SelectionsTickOnlyFromTheFifteenthCountedFrame) {
    // One frame has been counted by now.
    for (int frame = 1; frame < 14; ++frame) {
        VibrationController::OnAnimalBtnSelected();
        step();
    }
    VibrationController::OnAnimalBtnSelected();
    EXPECT_EQ(VibrationController::ElapsedFramesFromStart(), 14);
    EXPECT_EQ(kinds(), "L");
    step();
    VibrationController::OnAnimalBtnSelected();
    EXPECT_EQ(kinds(), "LL");
}

TEST_F(VibrationControllerTest, TheSwitchIsStoredAndReadOncePerRun) {
    VibrationController::setVibrationOn(false);
    EXPECT_EQ(wc::Prefs::getInt("VibrationOn", -1), 0);
    VibrationController::Medium();
    EXPECT_EQ(kinds(), "L");
    // Written out before the run is reset, so that the new controller can read the switch back
    // from storage.
    wc::Prefs::save();
    wc::Engine::resetRun();
    wc::SceneManager::createScene("Main");
    wc::GameObject::create("VibrationController")->addComponent<VibrationController>();
    EXPECT_FALSE(VibrationController::VibrationOn());
    EXPECT_TRUE(wc::Haptics::played().empty());
}

}  // namespace
}  // namespace game::test
