/*
 * Checks the consent popup's opening, closing and buttons with real taps on a hand-built 720 by
 * 1280 popup. `Activate` and `Close` are static and act on the one popup in the scene; their flag
 * chooses between a fade and an immediate change. The callback given to `Activate` runs once per
 * opening, when the popup has closed.
 */
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/GDPRPopUp.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

const wc::Vec2 kAccept{360, 500}, kTerms{200, 800}, kPrivacy{520, 800};

class GDPRPopUpTest : public ServicesGameTest {
protected:
    void SetUp() override {
        ServicesGameTest::SetUp();
        wc::GameObject* canvas = makeUI();
        wc::GameObject* go = makeImage(canvas, "GDPRPopUp", {0, 0}, {720, 1280})->gameObject();
        // Inactive until the buttons, the component and its policyURL are in place, so it starts
        // with everything it needs.
        go->setActive(false);
        for (auto [name, at] : {std::pair{"AcceptBtn", kAccept}, {"TermsOfServiceBtn", kTerms}, {"PrivacyPolicyBtn", kPrivacy}})
            makeImage(go, name, at - wc::Vec2(360, 640), {200, 100})->gameObject()->addComponent<wc::Button>();
        popup = go->addComponent<GDPRPopUp>();
        popup->policyURL = "https://example.org/policy";
        go->setActive(true);
        step();
    }
    GDPRPopUp* popup = nullptr;
    int closed = 0;
};

TEST_F(GDPRPopUpTest, HiddenAtCreationAndActivatingTwiceKeepsTheFirstCallback) {
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(GDPRPopUp::IsActive());
    GDPRPopUp::Activate(true, [this] { ++closed; });
    int second = 0;
    // The popup is already open, so this call is ignored and its callback is dropped.
    GDPRPopUp::Activate(true, [&] { ++second; });
    EXPECT_TRUE(GDPRPopUp::IsActive());
    seconds(0.4f);
    EXPECT_FLOAT_EQ(popup->getComponent<wc::CanvasGroup>()->alpha(), 1);
    GDPRPopUp::Close(false);
    // No time passes after the close: without a fade the callback runs within the call.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GDPRPopUpTest, TwoQuickTapsOnAcceptCloseOnceWithOneCallback) {
    GDPRPopUp::Activate(false, [this] { ++closed; });
    tap(kAccept);
    tap(kAccept);
    // Still fading after both taps, so the second one fell into the running close and must not
    // start another.
    EXPECT_TRUE(popup->isClosing());
    seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(GDPRPopUp::IsActive());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The fade-out ends at 0, so alpha is put back once the popup is hidden; otherwise the next
    // opening without a fade would be invisible.
    EXPECT_FLOAT_EQ(popup->getComponent<wc::CanvasGroup>()->alpha(), 1);
    // Opened again, accept works again.
    GDPRPopUp::Activate(false, [this] { ++closed; });
    tap(kAccept);
    seconds(0.4f);
    EXPECT_EQ(closed, 2);
}

TEST_F(GDPRPopUpTest, ClosingWhileHiddenDoesNothing) {
    GDPRPopUp::Close(true);
    GDPRPopUp::Close(false);
    seconds(0.4f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->isClosing());
}

TEST_F(GDPRPopUpTest, BothPolicyButtonsOpenThePolicyPage) {
    GDPRPopUp::Activate(false, nullptr);
    tap(kTerms);
    tap(kPrivacy);
    // Two entries also show that the first tap left the popup open for the second.
    EXPECT_EQ(wc::Application::openedURLs(),
              (std::vector<std::string>{"https://example.org/policy", "https://example.org/policy"}));
}

}  // namespace
}  // namespace game::test
