/*
 * Checks the settings popup with touches at fixed screen points: opening and closing, the sound,
 * ambience and vibration controls, the privacy and consent buttons, and the notice shown without a
 * connection. `make` builds the popup with its controls, and the static Activate opens it. The
 * sound, ambience and vibration settings live in AudioManager and VibrationController; buttons and
 * switches only display them, and the cases check which displays follow a change. One case loads
 * the real interface scene instead, and a second fixture adds the start screen to see which
 * touches get through to it.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/services/AudioManager.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/services/VibrationController.h"
#include "game/economy/Shop.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

// Where the popup's controls are, in screen pixels.
const wc::Vec2 kPrivacy{200, 300}, kConsent{520, 300}, kVibrate{200, 500}, kSound{360, 500}, kAmbience{520, 500},
    kSoundSwitch{200, 700}, kAmbienceSwitch{360, 700}, kHapticSwitch{520, 700}, kClose{360, 1100};

// `buttons` is filled by `make`, so `control` and `shows` can be used only after it.
class SettingsPopupTest : public ServicesGameTest {
protected:
    void SetUp() override {
        ServicesGameTest::SetUp();
        canvas = makeUI();
    }
    // The popup with every control; `backdrop` takes the touches that miss them.
    SettingsPopup* make(bool backdrop = true) {
        wc::GameObject* go = makeRect(canvas, "SettingsPopup", {0, 0}, {720, 1280})->gameObject();
        if (backdrop) go->addComponent<wc::Image>();
        // The object stays inactive while it is being built, so the popup component first becomes
        // active with all its controls in place. The popup then hides itself, as the first case
        // checks.
        go->setActive(false);
        makeRect(go, "IOS_CONT");
        wc::GameObject* cont = makeRect(go, "Android_CONT", {0, 0}, {720, 1280})->gameObject();
        buttons = makeRect(cont, "Buttons", {0, 0}, {720, 1280})->gameObject();
        button(buttons, "PrivacyPolicyBtn", kPrivacy);
        button(buttons, "ConsestSettingsBtn", kConsent);
        // The first entry names std::pair and thereby fixes the element type; the other two are
        // converted to it.
        for (auto [name, at] : {std::pair{"VibrateBtn", kVibrate}, {"SoundBtn", kSound}, {"AmbienceBtn", kAmbience}}) {
            wc::GameObject* b = button(buttons, name, at);
            // These children are the two looks that `shows` asks for; the switches below have none
            // and are read through isOn.
            makeRect(b, "EnabledState");
            makeRect(b, "DisabledState");
        }
        for (auto [name, at] :
             {std::pair{"SoundSwitch", kSoundSwitch}, {"AmbienceSwitch", kAmbienceSwitch}, {"HapticSwitch", kHapticSwitch}})
            place(buttons, name, at)->addComponent<wc::Toggle>();
        makeRect(cont, "NoInternetInform");
        button(cont, "CloseBtn", kClose);
        auto* p = go->addComponent<SettingsPopup>();
        go->setActive(true);
        step();
        return p;
    }
    wc::GameObject* place(wc::GameObject* parent, const char* name, wc::Vec2 at) {
        // The points are screen pixels from a corner, while the image is placed from the centre of
        // the 720 by 1280 canvas. Half the size is therefore taken off: kPrivacy at 200, 300
        // becomes -160, -340.
        return makeImage(parent, name, at - wc::Vec2(360, 640), {140, 100})->gameObject();
    }
    wc::GameObject* button(wc::GameObject* parent, const char* name, wc::Vec2 at) {
        wc::GameObject* go = place(parent, name, at);
        go->addComponent<wc::Button>();
        return go;
    }
    wc::GameObject* control(const char* name) const { return GameObjectHelper::getChildByName(buttons, name); }
    bool shows(const char* button, const char* state) const {
        return GameObjectHelper::getChildByName(control(button), state)->activeSelf();
    }
    wc::GameObject* canvas = nullptr;
    wc::GameObject* buttons = nullptr;
};

TEST_F(SettingsPopupTest, OpeningTwiceAndClosingDuringTheFadeChangeNothing) {
    SettingsPopup* p = make();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // The controls are set up at the first opening, not at creation.
    EXPECT_FALSE(p->inited());
    int first = 0, second = 0;
    SettingsPopup::Activate(true, [&] { ++first; });
    SettingsPopup::Activate(true, [&] { ++second; });
    EXPECT_TRUE(SettingsPopup::IsActive());
    EXPECT_TRUE(p->inited());
    EXPECT_FALSE(GameObjectHelper::getChildByName(p->gameObject(), "IOS_CONT")->activeSelf());
    EXPECT_FALSE(p->noInternetInform()->activeSelf());
    seconds(0.4f);
    EXPECT_FLOAT_EQ(p->getComponent<wc::CanvasGroup>()->alpha(), 1);
    SettingsPopup::Close(true);
    seconds(0.15f);
    SettingsPopup::Close(true);
    // Even a close without a fade must not cut short the one that is running: the popup stays
    // active and the callback waits for the end of the fade.
    SettingsPopup::Close(false);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(first, 0);
    seconds(0.2f);
    // 0.35 seconds after the first close the fade is over. The callback has run once, and it is
    // the one from the first opening.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(SettingsPopup::IsActive());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(p->getComponent<wc::CanvasGroup>()->alpha(), 1);
}

// Closing locks the close and privacy buttons for the length of the fade, while the consent button
// stays usable. The lock has to be lifted at the next opening, because the same popup object is
// used again.
TEST_F(SettingsPopupTest, CloseDisablesCloseAndPrivacyUntilTheNextOpening) {
    SettingsPopup* p = make();
    SettingsPopup::Activate(false, nullptr);
    tap(kClose);
    EXPECT_TRUE(p->isClosing());
    EXPECT_FALSE(p->closeBtn->interactable());
    EXPECT_FALSE(p->privacyAndPolicyBtn->interactable());
    EXPECT_TRUE(p->consestSettingBtn->interactable());
    seconds(0.4f);
    EXPECT_FALSE(SettingsPopup::IsActive());
    SettingsPopup::Activate(false, nullptr);
    EXPECT_TRUE(p->closeBtn->interactable());
    EXPECT_TRUE(p->privacyAndPolicyBtn->interactable());
    tap(kPrivacy);
    // Shows that the button really works again and is not just marked as usable.
    EXPECT_EQ(consent().privacyShown(), 1);
}

TEST_F(SettingsPopupTest, AStatedButtonShowsItsStateAndASwitchChangesOnlyItself) {
    // Switched off before the opening, so that one control starts enabled and the other disabled.
    AudioManager::setAmbienceOn(false);
    SettingsPopup* p = make();
    SettingsPopup::Activate(false, nullptr);
    EXPECT_TRUE(shows("SoundBtn", "EnabledState"));
    EXPECT_FALSE(shows("SoundBtn", "DisabledState"));
    EXPECT_FALSE(shows("AmbienceBtn", "EnabledState"));
    EXPECT_TRUE(p->soundsToggleBtn->isOn());
    EXPECT_FALSE(p->ambienceToggleBtn->isOn());

    // The switch changes the setting and its own look. The button beside it keeps showing enabled
    // although the sound is now off.
    tap(kSoundSwitch);
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_FALSE(p->soundsToggleBtn->isOn());
    EXPECT_TRUE(shows("SoundBtn", "EnabledState"));  // only the switch changed
    tap(kSoundSwitch);
    EXPECT_TRUE(AudioManager::SoundOn());

    // The sound is on again at this point, so the button turns it off and shows that.
    tap(kSound);
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_FALSE(shows("SoundBtn", "EnabledState"));
    EXPECT_TRUE(shows("SoundBtn", "DisabledState"));
    EXPECT_TRUE(p->soundsToggleBtn->isOn());  // the button refreshes its own look only

    // Ambience goes from off to on through the switch and back to off through the button: each of
    // them flips the setting as it is now.
    tap(kAmbienceSwitch);
    EXPECT_TRUE(AudioManager::AmbienceOn());
    tap(kAmbience);
    EXPECT_FALSE(AudioManager::AmbienceOn());
    EXPECT_TRUE(shows("AmbienceBtn", "DisabledState"));
}

// Vibration is linked in one direction, unlike sound: the button also sets the switch, but the
// switch leaves the button's look alone. The button therefore still shows disabled at the end,
// with haptics on.
TEST_F(SettingsPopupTest, TheVibrateButtonAndTheHapticSwitchFlipHaptics) {
    SettingsPopup* p = make();
    SettingsPopup::Activate(false, nullptr);
    ASSERT_TRUE(VibrationController::VibrationOn());
    EXPECT_TRUE(p->hapticToggleBtn->isOn());
    tap(kVibrate);
    EXPECT_FALSE(VibrationController::VibrationOn());
    EXPECT_TRUE(shows("VibrateBtn", "DisabledState"));
    EXPECT_FALSE(p->hapticToggleBtn->isOn());  // the vibrate refresh sets the switch
    tap(kHapticSwitch);
    EXPECT_TRUE(VibrationController::VibrationOn());
    EXPECT_TRUE(shows("VibrateBtn", "DisabledState"));
}

TEST_F(SettingsPopupTest, AVibrateButtonInactiveAtTheFirstOpeningIsIgnoredForGood) {
    SettingsPopup* p = make();
    control("VibrateBtn")->setActive(false);
    SettingsPopup::Activate(false, nullptr);
    // The control is looked up at the first opening, and an inactive one is not found. Later
    // openings don't look again, so the button stays without effect even when it is visible.
    EXPECT_FALSE(p->vibrateBtn);
    control("VibrateBtn")->setActive(true);
    SettingsPopup::Close(false);
    SettingsPopup::Activate(false, nullptr);
    tap(kVibrate);
    EXPECT_TRUE(VibrationController::VibrationOn());
}

TEST_F(SettingsPopupTest, TheConsentSettingsButtonFollowsThePackage) {
    for (bool needed : {true, false}) {
        // The reset removes the scene together with the canvas, so both are created again before
        // the next popup is built; the old `canvas` pointer must not be used after it.
        wc::Engine::resetRun();
        wc::SceneManager::createScene("Main");
        canvas = makeUI();
        // Set before the popup opens, because the opening decides whether the button is visible.
        consent().config().settingsButtonNeeded = needed;
        make();
        SettingsPopup::Activate(false, nullptr);
        EXPECT_EQ(control("ConsestSettingsBtn")->activeSelf(), needed);
    }
}

TEST_F(SettingsPopupTest, OnlineTheConsentSettingsOpenAndTheButtonIsHeldOffBriefly) {
    SettingsPopup* p = make();
    // Consent is answered beforehand, so the Ask screen seen below comes from the tap.
    consent().answer(true);
    SettingsPopup::Activate(false, nullptr);
    tap(kConsent);
    EXPECT_EQ(consent().screen(), wc::ConsentScreen::Ask);
    // The button is locked right after the press and free again within a quarter of a second,
    // which keeps a double tap from opening the settings twice.
    EXPECT_FALSE(p->consestSettingBtn->interactable());
    EXPECT_FALSE(p->noInternetInform()->activeSelf());
    seconds(0.25f);
    EXPECT_TRUE(p->consestSettingBtn->interactable());
}

TEST_F(SettingsPopupTest, OfflineTheNoticeShowsFadesAfterASecondAndRestartsOnASecondPress) {
    wc::Application::setInternetReachability(wc::Reachability::NotReachable);
    SettingsPopup* p = make();
    SettingsPopup::Activate(false, nullptr);
    wc::CanvasGroup* notice = p->noInternetInform()->getComponent<wc::CanvasGroup>();
    ASSERT_TRUE(notice);
    tap(kConsent);
    EXPECT_TRUE(p->noInternetInform()->activeSelf());
    EXPECT_FLOAT_EQ(notice->alpha(), 1);
    seconds(0.9f);
    // The notice stays fully visible for about a second before it starts to fade.
    EXPECT_FLOAT_EQ(notice->alpha(), 1);
    seconds(0.4f);  // 1.35 s after the press: halfway
    EXPECT_NEAR(notice->alpha(), 0.5f, 0.1f);
    // The second press comes in the middle of the fade and must start the whole sequence again. If
    // the first fade ran on, the notice would be gone long before the check 1.2 seconds later.
    tap(kConsent);
    EXPECT_FLOAT_EQ(notice->alpha(), 1);
    seconds(1.2f);
    EXPECT_GT(notice->alpha(), 0.05f);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(notice->alpha(), 0);
    // The notice ends up transparent but its object stays active, so its active flag doesn't tell
    // whether it can be seen.
    EXPECT_TRUE(p->noInternetInform()->activeSelf());
}

TEST_F(SettingsPopupTest, TheInterfaceSceneCarriesThePopupWithItsControls) {
    // The scene comes from the content folder, so a control renamed or removed there shows up here
    // as an empty reference.
    wc::SceneManager::loadSceneFileNow(contentDir() + "/scenes/MainScene_PermanentEls.json", wc::LoadSceneMode::Single);
    step();
    SettingsPopup* p = SettingsPopup::current();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    SettingsPopup::Activate(false, nullptr);
    for (wc::Button* b : {p->privacyAndPolicyBtn.get(), p->consestSettingBtn.get(), p->closeBtn.get(), p->vibrateBtn.get(),
                          p->soundBtn.get(), p->ambienceBtn.get()})
        EXPECT_TRUE(b);
    EXPECT_TRUE(p->noInternetInform());
    // The click is invoked directly, because the touch points above belong to the popup built by
    // `make`.
    p->soundBtn->onClick().invoke();
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_FALSE(GameObjectHelper::getChildByName(p->soundBtn->gameObject(), "EnabledState")->activeSelf());
}

// The start screen with its shop and settings buttons, over a level.
class SettingsFromStartScreenTest : public SettingsPopupTest {
protected:
    // Built inactive for the same reason as in `make`. The GameController is created first, since
    // the start screen's presses act on it.
    StartScreen* makeStartScreen() {
        wc::GameObject::create("GameController")->addComponent<GameController>();
        wc::GameObject* screen = makeRect(canvas, "StartScreen", {0, 0}, {720, 1280})->gameObject();
        screen->setActive(false);
        button(screen, "ShopBtn", kShop);
        button(screen, "SettingsBtn", kSettings);
        auto* s = screen->addComponent<StartScreen>();
        screen->setActive(true);
        step();
        return s;
    }
    // The flag is read between press and release because the game starts when the finger goes
    // down. The release follows in either case, so no touch is left held for the next call.
    bool pressStarts(wc::Vec2 at) {
        press(at);
        bool started = GameController::GameStarted;
        release(at);
        return started;
    }
    // kFree lies on none of the buttons, neither those of the start screen nor those of the popup.
    static constexpr wc::Vec2 kShop{160, 1200}, kSettings{560, 1200}, kFree{360, 900};
};

TEST_F(SettingsFromStartScreenTest, TheSettingsButtonOpensThePopupAndNoPressStartsWhileItIsOpen) {
    makeStartScreen();
    wc::GameObject::create("Shop")->addComponent<Shop>();
    // Without the backdrop the popup doesn't catch touches beside its controls, so the start
    // screen itself has to refuse them while the popup is open.
    make(false);
    step(6);
    tap(kSettings);
    EXPECT_TRUE(SettingsPopup::IsActive());
    EXPECT_FALSE(pressStarts(kFree));
    tap(kShop);
    EXPECT_FALSE(Shop::IsActive());
    SettingsPopup::Close(false);
    // The same point starts the game once the popup is closed, so it was the popup that held the
    // earlier press back.
    EXPECT_TRUE(pressStarts(kFree));
}

// The same rule the other way round: with the shop open first, the settings button has to stay
// without effect.
TEST_F(SettingsFromStartScreenTest, TheSettingsButtonDoesNothingWhileTheShopIsOpen) {
    makeStartScreen();
    wc::GameObject::create("Shop")->addComponent<Shop>();
    make(false);
    step();
    Shop::Open(false);
    tap(kSettings);
    EXPECT_FALSE(SettingsPopup::IsActive());
}

}  // namespace
}  // namespace game::test
