#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace wc {
class Button;
class RectTransform;
}  // namespace wc

namespace game {

class ButtonStated;

// The overlay over a freshly loaded level before it starts. It lives for the whole run
// and is shown again after every load of the main scene. The first press that passes the
// start test starts the level and hides the screen; it also carries the power-up and
// bee-mode offers, the shop button with its pulsing indicator and the settings button.
class StartScreen : public wc::Component {
public:
    static StartScreen* current() { return current_.get(); }
    // Hide the bee-mode and power-up offers once those modes are on.
    static void OnBeesModeActivate();
    static void OnPowerUpBonusActivate();

    // The screen's own controls: a press on one of them never starts the level.
    std::vector<wc::Ref<wc::RectTransform>> mouseHitRectTransforms;
    wc::Ref<ButtonStated> powerUpBtn;
    wc::Ref<ButtonStated> beesModeBtn;
    int shopCloseElapsedFrames = 100000;
    wc::Ref<wc::GameObject> shopBtnIndicator;
    wc::Ref<wc::Button> settingsBtn;

    wc::GameObject* shopBtnObject() const { return shopBtnObject_.get(); }
    // Whether the pointer is on one of the screen's own controls.
    bool isUIClick() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void collectOwnControls();
    void setUpPowerUpOffer();
    void setUpBeesModeOffer();
    void setUpShopButton();
    void setUpSettingsButton();
    bool startTestPasses() const;
    void updateOffers();
    void onShopBtnClick();
    void onPowerUpBtnClick();
    static void onBeesModeBtnClick();
    void hideChild(const char* name);

    wc::Ref<wc::GameObject> shopBtnObject_;
    wc::Sequence indicatorPulse_;

    static inline wc::Ref<StartScreen> current_;
};

}  // namespace game
