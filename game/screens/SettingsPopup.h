#pragma once
#include "game/screens/PopupWindow.h"

namespace wc {
class Button;
class Toggle;
}  // namespace wc

namespace game {

// Sound, ambience and haptics switches, the consent package's privacy screen and its
// consent settings, opened from the start screen. Each switch may be a stated button
// (children "EnabledState" and "DisabledState") or a toggle; whichever the scene has is
// wired. Everything lives under "Android_CONT"; every control is optional.
class SettingsPopup : public PopupWindow<SettingsPopup> {
public:
    static constexpr float kFadeTime = 0.3f;

    wc::Ref<wc::Button> privacyAndPolicyBtn;
    wc::Ref<wc::Button> consestSettingBtn;
    wc::Ref<wc::Button> closeBtn;
    // Kept only when it was active in the hierarchy at the first opening.
    wc::Ref<wc::Button> vibrateBtn;
    wc::Ref<wc::Button> soundBtn;
    wc::Ref<wc::Button> ambienceBtn;
    wc::Ref<wc::Toggle> soundsToggleBtn;
    wc::Ref<wc::Toggle> ambienceToggleBtn;
    wc::Ref<wc::Toggle> hapticToggleBtn;

    bool inited() const { return inited_; }
    wc::GameObject* noInternetInform() const { return noInternetInform_.get(); }

    void onCreate() override;
    void onDestroy() override;
    void onOpened();

private:
    // Run by the first opening, so the children's active state means something.
    void init();
    void setUpConsentButtons(wc::GameObject* buttons);
    void setUpStatedButtons(wc::GameObject* buttons);
    void setUpSwitches(wc::GameObject* buttons);
    void onConsentSettingsClick();
    void showNoInternetNotice();
    void refreshVibrate();
    void refreshSounds();

    bool inited_ = false;
    wc::Ref<wc::GameObject> noInternetInform_;
    int soundListener_ = 0, ambienceListener_ = 0, hapticListener_ = 0;
};

}  // namespace game
