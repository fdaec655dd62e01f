/*
 * Shows and changes three settings that live in AudioManager and VibrationController; the popup
 * keeps no copy of them. The first onOpened runs init, which finds the controls under
 * "Android_CONT", wires them and brings their look in line with the settings, and every opening
 * then makes the plain buttons pressable again. A stated button flips the stored setting and then
 * redraws itself from it, while a toggle passes its new value on. Privacy and consent requests go
 * to the consent service, the latter with a notice as well when there is no connection.
 */
#include "game/screens/SettingsPopup.h"

#include <initializer_list>

#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/services/AudioManager.h"
#include "game/util/GameObjectHelper.h"
#include "game/services/VibrationController.h"

namespace game {

namespace {
// Repeated presses on the consent-settings button are held off this long.
constexpr float kConsentBtnHold = 0.2f;
// The notice is fully faded 1 + 0.7 = 1.7 s after the press.
constexpr float kNoticeDelay = 1, kNoticeFade = 0.7f;

wc::Button* childButton(wc::GameObject* parent, const char* name) {
    return GameObjectHelper::getChildComponentByName<wc::Button>(parent, name);
}

// The child's toggle, only when it is active in the hierarchy.
wc::Toggle* activeToggle(wc::GameObject* parent, const char* name) {
    // A scene may hold a switch that is turned off; it counts as absent and is neither wired nor
    // updated.
    wc::Toggle* t = GameObjectHelper::getChildComponentByName<wc::Toggle>(parent, name);
    return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
}

// A stated button's look: "EnabledState" exactly while on, "DisabledState" while off.
void showState(wc::Button* b, bool on) {
    if (!b) return;
    wc::GameObject* go = b->gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        wc::GameObject* c = go->child(i);
        if (c->name() == "EnabledState") c->setActive(on);
        else if (c->name() == "DisabledState") c->setActive(!on);
    }
}

void setButtonsInteractable(std::initializer_list<wc::Button*> buttons, bool on) {
    for (wc::Button* b : buttons)
        if (b) b->setInteractable(on);
}

}  // namespace

void SettingsPopup::onCreate() { registerWindow(); }

void SettingsPopup::onDestroy() {
    // Each listener is removed by the id stored when init added it; a toggle that init did not
    // keep is null here and skipped.
    if (wc::Toggle* t = soundsToggleBtn.get()) t->onValueChanged().removeListener(soundListener_);
    if (wc::Toggle* t = ambienceToggleBtn.get()) t->onValueChanged().removeListener(ambienceListener_);
    if (wc::Toggle* t = hapticToggleBtn.get()) t->onValueChanged().removeListener(hapticListener_);
}

void SettingsPopup::onOpened() {
    if (!inited_) init();
    // Undoes the close click, which leaves the privacy and close buttons off; it must follow init,
    // which finds the buttons.
    setButtonsInteractable({privacyAndPolicyBtn.get(), consestSettingBtn.get(), closeBtn.get()}, true);
}

void SettingsPopup::init() {
    // Set before the early return, so a layout without "Android_CONT" is not searched again at
    // each opening.
    inited_ = true;
    if (wc::GameObject* ios = GameObjectHelper::getChildByName(gameObject(), "IOS_CONT")) ios->setActive(false);
    wc::GameObject* cont = GameObjectHelper::getChildByName(gameObject(), "Android_CONT");
    if (!cont) return;
    wc::GameObject* buttons = GameObjectHelper::getChildByName(cont, "Buttons");
    if (wc::GameObject* notice = GameObjectHelper::getChildByName(cont, "NoInternetInform")) {
        CanvasGroups::ensure(notice);
        notice->setActive(false);
        noInternetInform_ = notice;
    }
    setUpConsentButtons(buttons);
    wc::Ref<SettingsPopup> self(this);
    closeBtn = childButton(cont, "CloseBtn");
    if (wc::Button* b = closeBtn.get())
        b->onClick().addListener([self] {
            if (!self) return;
            // Stops a second press while the window closes; onOpened turns them on again.
            setButtonsInteractable({self->privacyAndPolicyBtn.get(), self->closeBtn.get()}, false);
            self->closeWindow(true);
        });
    setUpStatedButtons(buttons);
    setUpSwitches(buttons);
    // Comes after setUpSwitches, since the haptic toggle is found there but gets its first value
    // only here.
    refreshVibrate();
    refreshSounds();
}

void SettingsPopup::setUpConsentButtons(wc::GameObject* buttons) {
    privacyAndPolicyBtn = childButton(buttons, "PrivacyPolicyBtn");
    if (wc::Button* b = privacyAndPolicyBtn.get()) b->onClick().addListener([] { wc::Services::consent().showPrivacyScreen(); });
    consestSettingBtn = childButton(buttons, "ConsestSettingsBtn");
    wc::Button* b = consestSettingBtn.get();
    if (!b) return;
    // Asked once, at the first opening; a later change of the answer does not show or hide the
    // button.
    b->gameObject()->setActive(wc::Services::consent().consentSettingsButtonNeeded());
    wc::Ref<SettingsPopup> self(this);
    b->onClick().addListener([self] {
        if (self) self->onConsentSettingsClick();
    });
}

void SettingsPopup::onConsentSettingsClick() {
    if (wc::Button* b = consestSettingBtn.get()) {
        b->setInteractable(false);
        // The hold may outlive the popup, so the button is kept by a reference that is checked
        // when the time is up.
        wc::Ref<wc::Button> held(b);
        wc::Tweens::delayedCall(kConsentBtnHold, [held] {
            if (held) held->setInteractable(true);
        });
    }
    if (wc::Application::internetReachability() == wc::Reachability::NotReachable) showNoInternetNotice();
    // Asked whatever the connection; whether the screen could be shown changes nothing here.
    wc::Services::consent().showConsentSettings([](bool) {});
}

// Full alpha at once, then a fade to nothing after a second; the object stays shown.
void SettingsPopup::showNoInternetNotice() {
    wc::GameObject* notice = noInternetInform_.get();
    if (!notice) return;
    wc::CanvasGroup* cg = CanvasGroups::ensure(notice);
    // A fade still running from an earlier press is ended first, or it would pull the alpha down
    // again; a press 1.2 s after another thus starts the full 1.7 s anew.
    wc::Tweens::kill(cg, true);
    notice->setActive(true);
    cg->setAlpha(1);
    CanvasGroups::fade(cg, 0, kNoticeFade).setDelay(kNoticeDelay);
}

void SettingsPopup::setUpStatedButtons(wc::GameObject* buttons) {
    wc::Ref<SettingsPopup> self(this);
    wc::Button* vibrate = childButton(buttons, "VibrateBtn");
    vibrateBtn = vibrate && vibrate->gameObject()->activeInHierarchy() ? vibrate : nullptr;
    if (wc::Button* b = vibrateBtn.get())
        b->onClick().addListener([self] {
            // Flips the stored value, not the look, so the change holds even if the popup has gone
            // and only the redraw is left out.
            VibrationController::setVibrationOn(!VibrationController::VibrationOn());
            if (self) self->refreshVibrate();
        });
    soundBtn = childButton(buttons, "SoundBtn");
    if (wc::Button* b = soundBtn.get())
        b->onClick().addListener([self] {
            AudioManager::setSoundOn(!AudioManager::SoundOn());
            if (self) self->refreshSounds();
        });
    ambienceBtn = childButton(buttons, "AmbienceBtn");
    if (wc::Button* b = ambienceBtn.get())
        b->onClick().addListener([self] {
            AudioManager::setAmbienceOn(!AudioManager::AmbienceOn());
            if (self) self->refreshSounds();
        });
}

// A toggle changes only the setting: its own look follows its click.
void SettingsPopup::setUpSwitches(wc::GameObject* buttons) {
    soundsToggleBtn = activeToggle(buttons, "SoundSwitch");
    if (wc::Toggle* t = soundsToggleBtn.get()) {
        soundListener_ = t->onValueChanged().addListener([](bool on) { AudioManager::setSoundOn(on); });
        // The listener is already on; if this sets it off, it only writes back the value just
        // read.
        t->setIsOn(AudioManager::SoundOn());
    }
    ambienceToggleBtn = activeToggle(buttons, "AmbienceSwitch");
    if (wc::Toggle* t = ambienceToggleBtn.get()) {
        ambienceListener_ = t->onValueChanged().addListener([](bool on) { AudioManager::setAmbienceOn(on); });
        t->setIsOn(AudioManager::AmbienceOn());
    }
    hapticToggleBtn = activeToggle(buttons, "HapticSwitch");
    if (wc::Toggle* t = hapticToggleBtn.get())
        hapticListener_ = t->onValueChanged().addListener([](bool on) { VibrationController::setVibrationOn(on); });
}

void SettingsPopup::refreshVibrate() {
    const bool on = VibrationController::VibrationOn();
    showState(vibrateBtn.get(), on);
    // Keeps the toggle in step when the change came from the stated button.
    if (wc::Toggle* t = hapticToggleBtn.get()) t->setIsOn(on);
}

void SettingsPopup::refreshSounds() {
    showState(soundBtn.get(), AudioManager::SoundOn());
    showState(ambienceBtn.get(), AudioManager::AmbienceOn());
}

}  // namespace game
