#include "engine/services/ServiceScreens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Batch2D.h"
#include "tests/engine/services/ServicesTestKit.h"

namespace wc::test {
namespace {

class ScreensTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        installInput();
    }
    // Press and release each get a frame of their own, so a tap moves time on by two frames.
    void tap(const Vec2& at) {
        Input::feedPointer(PointerEventType::Down, 0, at);
        step();
        Input::feedPointer(PointerEventType::Up, 0, at);
        step();
    }
    // The listener keeps a pointer to rec, so rec must outlive the notifications.
    void showAd(AdRecorder& rec) {
        startAndLoad(&rec);
        Services::ads().showRewarded("unit", "revive");
    }
};

// Each comparison adds 0 or 1. Commands of earlier draws count too, so clear the batch before the
// draw to be measured.
int commandsAt(int order) {
    int n = 0;
    for (auto& c : Batch2D::commands()) n += c.order == order;
    return n;
}

TEST_F(ScreensTest, AdvertisementOverlayDrawsAndItsCloseButtonEndsIt) {
    AdRecorder rec;
    showAd(rec);
    ASSERT_TRUE(ServiceScreens::anyVisible());
    Batch2D::clear();
    ServiceScreens::draw();
    EXPECT_GT(commandsAt(ServiceScreens::kSortingOrder), 0);
    tap(ServiceScreens::adCloseButton().center());
    EXPECT_FALSE(ads().overlayVisible());
    step();
    // There is no "rewardReceived", because the advertisement was closed before its end.
    EXPECT_EQ(rec.got, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
    Batch2D::clear();
    ServiceScreens::draw();
    EXPECT_EQ(commandsAt(ServiceScreens::kSortingOrder), 0);
}

TEST_F(ScreensTest, TapOnTheAdvertisementIsAClick) {
    AdRecorder rec;
    showAd(rec);
    // A point on the advertisement but off its close button, so the overlay stays open.
    tap({360, 640});
    EXPECT_TRUE(ads().overlayVisible());
    seconds(4.1f);
    EXPECT_EQ(rec.got, (std::vector<std::string>{"loaded", "displayed", "clicked", "rewardReceived", "hidden"}));
}

// The game under the overlay never sees a touch meant for it, the closing one included.
TEST_F(ScreensTest, TouchesOnAScreenDoNotReachTheGame) {
    struct Watcher : Component {
        int presses = 0;
        // Adds one for each frame in which a pointer is down or held.
        void onUpdate() override { presses += Input::pointerDown() || Input::pointerHeld(); }
    };
    auto* w = GameObject::create("watcher")->addComponent<Watcher>();
    AdRecorder rec;
    showAd(rec);
    step();
    tap({360, 640});
    tap(ServiceScreens::adCloseButton().center());
    EXPECT_FALSE(ads().overlayVisible());
    EXPECT_EQ(w->presses, 0);
    tap({360, 640});
    // With the overlay gone the same tap gets through, which shows that the watcher works. It
    // counts 1, for the press frame; the release frame adds nothing.
    EXPECT_EQ(w->presses, 1);
}

TEST_F(ScreensTest, ConsentButtonsAnswerAndPrivacyCloses) {
    Services::consent().requestConsent(nullptr);
    tap({5, 5});  // outside the buttons: still asking
    EXPECT_EQ(consent().screen(), ConsentScreen::Ask);
    tap(ServiceScreens::consentDeclineButton().center());
    // Declining is an answer as well: answered() turns true while the consent stays false.
    EXPECT_TRUE(Services::consent().answered());
    EXPECT_FALSE(Services::consent().hasUserConsent());
    Services::consent().showConsentSettings(nullptr);
    tap(ServiceScreens::consentAcceptButton().center());
    EXPECT_TRUE(Services::consent().hasUserConsent());
    Services::consent().showPrivacyScreen();
    tap(ServiceScreens::privacyCloseButton().center());
    EXPECT_FALSE(ServiceScreens::anyVisible());
}

}  // namespace
}  // namespace wc::test
