/*
 * Checks the opening, fading and closing rules of popup windows, mostly on the WinScreen of a
 * loaded level. The fixture keeps that window in `w_`, and the cases drive it through the static
 * Activate and Close while stepping time through the fade. The last case builds a
 * ForcedBeesModePopup by hand and follows the pref it writes.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/CanvasGroups.h"
#include "engine/save/Prefs.h"
#include "engine/ui/Button.h"
#include "game/screens/FailScreen.h"
#include "game/screens/ForcedBeesModePopup.h"
#include "game/screens/WinScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

class PopupWindowTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        addScene("Level", levelRoots());
        loadNow("Level");
        step();
        w_ = WinScreen::current();
        ASSERT_NE(w_, nullptr);
    }
    float alpha() const { return CanvasGroups::ensure(w_->gameObject())->alpha(); }
    bool shown() const { return w_->gameObject()->activeSelf(); }
    WinScreen* w_ = nullptr;
};

TEST_F(PopupWindowTest, ScreensAreHiddenAtCreation) {
    EXPECT_FALSE(shown());
    EXPECT_FALSE(FailScreen::current()->gameObject()->activeSelf());
    EXPECT_FALSE(WinScreen::IsActive());
}

TEST_F(PopupWindowTest, OpeningFadesInIgnoringTheTimeScaleAndASecondOpenKeepsTheFirstCallback) {
    int first = 0, second = 0;
    // With the time scale at 0 a fade that runs on scaled time would stay at alpha 0, so the later
    // checks prove that it runs on real time.
    wc::Time::setTimeScale(0);
    WinScreen::Activate(true, [&] { ++first; });
    // The window is already open, so this call is dropped together with its callback; `second`
    // must stay 0.
    WinScreen::Activate(true, [&] { ++second; });
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(alpha(), 0);
    stepSeconds(0.15f);
    EXPECT_NEAR(alpha(), 0.5f, 0.06f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    WinScreen::Close(false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(PopupWindowTest, ClosingWithTheFadeRunsTheCallbackAtTheEndAndAllowsReopening) {
    int closed = 0;
    WinScreen::Activate(false, [&] { ++closed; });
    WinScreen::Close(true);
    // A second close during the fade must neither restart it nor run the callback twice.
    WinScreen::Close(true);
    stepSeconds(0.15f);
    EXPECT_TRUE(shown());
    EXPECT_NEAR(alpha(), 0.5f, 0.06f);
    EXPECT_EQ(closed, 0);
    stepSeconds(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(closed, 1);
    // Alpha is back at 1 once the window is hidden. Without that, the opening without a fade below
    // would show an invisible window.
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FALSE(WinScreen::IsActive());
    WinScreen::Activate(false, nullptr);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(PopupWindowTest, ClosingWithoutTheFadeHidesAndCallsBackAtOnce) {
    int closed = 0;
    WinScreen::Close(false);  // closed already: nothing
    WinScreen::Activate(true, [&] { ++closed; });
    WinScreen::Close(false);
    EXPECT_FALSE(shown());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(WinScreen::IsActive());
}

TEST_F(PopupWindowTest, TheForcedBeeModePopupMarksTheFreeBeesOfferUsedOnceAndClosesOnOk) {
    wc::GameObject* go = wc::GameObject::create("Popup");
    wc::GameObject* ok = wc::GameObject::create("OkBtn");
    // The button is in place before the popup component is added, so the popup can find it from
    // the start.
    ok->setParent(go);
    ok->addComponent<wc::Button>();
    go->addComponent<ForcedBeesModePopup>();
    EXPECT_FALSE(go->activeSelf());
    ForcedBeesModePopup::Activate(true, nullptr);
    EXPECT_EQ(wc::Prefs::getInt("BeesWindowShowed", 0), 1);
    // 5 is a marker: if the second opening wrote its 1 again, the marker would be gone at the end.
    wc::Prefs::setInt("BeesWindowShowed", 5);
    clickButton(go, "OkBtn");
    stepSeconds(0.35f);
    EXPECT_FALSE(ForcedBeesModePopup::IsActive());
    ForcedBeesModePopup::Activate(false, nullptr);
    EXPECT_EQ(wc::Prefs::getInt("BeesWindowShowed", 0), 5);
}

}  // namespace
}  // namespace game::test
