/*
 * Checks a button that swaps between three child objects, its looks, as it is pressed, released,
 * disabled and enabled. Tests drive it through simulated touches at the screen centre or through
 * setDisabled(), then read the result as a short string from shown(). The looks are separate
 * objects with their own active flags, so a missed update shows up as two letters or none. Text
 * changes are checked in the three looks, hidden ones included.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/ButtonStated.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class ButtonStatedTest : public ServicesGameTest {
protected:
    void SetUp() override {
        ServicesGameTest::SetUp();
        canvas = makeUI();
    }
    // A 200x80 button in the middle of the screen with three looks, each holding the texts
    // "MoneyTF" and "Label". Set up inactive; `before` runs before it is activated.
    ButtonStated* make(const std::function<void(ButtonStated*)>& before = {}) {
        wc::GameObject* go = makeImage(canvas, "Btn", {0, 0}, {200, 80})->gameObject();
        go->setActive(false);
        go->addComponent<wc::Button>();
        auto* b = go->addComponent<ButtonStated>();
        b->normalState = look(go, "Normal");
        b->pressedState = look(go, "Pressed");
        b->disabledState = look(go, "Disabled");
        if (before) before(b);
        go->setActive(true);
        return b;
    }
    // Both texts start as "-", so a test can tell a text that was changed from one that was left
    // alone.
    wc::GameObject* look(wc::GameObject* parent, const std::string& name) {
        wc::GameObject* l = makeRect(parent, name)->gameObject();
        for (const char* t : {"MoneyTF", "Label"}) makeRect(l, t)->gameObject()->addComponent<wc::Text>()->setText("-");
        return l;
    }
    // Which looks are shown: "N" normal, "P" pressed, "D" disabled.
    static std::string shown(const ButtonStated* b) {
        // The letters come in the fixed order N, P, D, and more than one can appear: pressed and
        // disabled together give "PD". A comparison with "D" therefore also proves that the other
        // two looks are hidden.
        return std::string(b->normalState->activeSelf() ? "N" : "") + (b->pressedState->activeSelf() ? "P" : "") +
               (b->disabledState->activeSelf() ? "D" : "");
    }
    static std::string text(const wc::Ref<wc::GameObject>& look, const char* child) {
        return look->findChild(child)->getComponent<wc::Text>()->text();
    }
    wc::GameObject* canvas = nullptr;
};

TEST_F(ButtonStatedTest, SetUpShowsTheNormalLookAndSwitchesTheButtonTintOff) {
    ButtonStated* b = make();
    EXPECT_EQ(shown(b), "N");
    EXPECT_EQ(b->button(), b->getComponent<wc::Button>());
    EXPECT_EQ(b->button()->transition(), wc::SelectableTransition::None);
}

TEST_F(ButtonStatedTest, DisablingTwiceChangesTheLooksOnceAndEnablingShowsTheNormalLook) {
    ButtonStated* b = make();
    b->setDisabled(true);
    EXPECT_EQ(shown(b), "D");
    EXPECT_FALSE(b->button()->interactable());
    // An unchanged value touches nothing, not even a look changed by someone else.
    b->pressedState->setActive(true);
    b->setDisabled(true);
    EXPECT_EQ(shown(b), "PD");
    // Enabling is a real change, so it sets the looks anew. The pressed look switched on by hand
    // above goes away too, giving "N" and not "NP".
    b->setDisabled(false);
    EXPECT_EQ(shown(b), "N");
    EXPECT_TRUE(b->button()->interactable());
}

TEST_F(ButtonStatedTest, PressShowsThePressedLookUntilReleasedButNotWhenDisabled) {
    ButtonStated* b = make();
    press({360, 640});
    EXPECT_EQ(shown(b), "P");
    release({360, 640});
    EXPECT_EQ(shown(b), "N");
    b->setDisabled(true);
    // This touch goes to a button that is already disabled. Neither its press nor its release may
    // replace the disabled look.
    press({360, 640});
    EXPECT_EQ(shown(b), "D");
    release({360, 640});
    EXPECT_EQ(shown(b), "D");
}

TEST_F(ButtonStatedTest, DisablingDuringAPressEndsWithThePressedLookHidden) {
    ButtonStated* b = make();
    press({360, 640});
    // The button is disabled while the finger is still down. The release that follows must not
    // bring the normal look back over the disabled one.
    b->setDisabled(true);
    release({360, 640});
    EXPECT_EQ(shown(b), "D");
}

TEST_F(ButtonStatedTest, DisabledBeforeItsOwnSetUpShowsOnlyTheDisabledLook) {
    // The call arrives while the object is inactive, before its set-up. The disabled value has to
    // survive that set-up, which would otherwise show the normal look as in the first test.
    ButtonStated* b = make([](ButtonStated* s) { s->setDisabled(true); });
    EXPECT_EQ(shown(b), "D");
    EXPECT_FALSE(b->button()->interactable());
}

TEST_F(ButtonStatedTest, NamedTextsChangeInEveryLookAndNoOtherText) {
    ButtonStated* b = make();
    // With two arguments the first picks the texts by object name, so "Label" keeps its "-". The
    // one-argument form further down changes both names.
    b->setStatesTFText("MoneyTF", "+50");
    for (auto* look : {&b->normalState, &b->pressedState, &b->disabledState}) {
        EXPECT_EQ(text(*look, "MoneyTF"), "+50");
        EXPECT_EQ(text(*look, "Label"), "-");
    }
    b->setStatesTFText("UI: ON");
    for (auto* look : {&b->normalState, &b->pressedState, &b->disabledState}) {
        EXPECT_EQ(text(*look, "MoneyTF"), "UI: ON");
        EXPECT_EQ(text(*look, "Label"), "UI: ON");
    }
}

TEST_F(ButtonStatedTest, ClickListenersRunOnClicksOfTheEnabledButtonOnly) {
    ButtonStated* b = make();
    int clicks = 0;
    b->addOnClickListener([&] { ++clicks; });
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // The listener stays registered here. The count stays at 1 because the second tap lands on a
    // disabled button.
    b->setDisabled(true);
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonStatedTest, WithoutAButtonListenersAndLooksStillWork) {
    // This object has no Button and its three looks are never assigned. Adding a listener and
    // changing the disabled state must both cope with those null references, and the disabled
    // value must still be stored.
    wc::GameObject* go = makeRect(canvas, "Plain")->gameObject();
    auto* b = go->addComponent<ButtonStated>();
    b->addOnClickListener([] {});
    b->setDisabled(true);
    EXPECT_EQ(b->button(), nullptr);
    EXPECT_TRUE(b->disabled());
}

}  // namespace
}  // namespace game::test
