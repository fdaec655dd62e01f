#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace wc {
class Button;
class Image;
}  // namespace wc

namespace game {

// The offer of a revive for a rewarded advertisement after a death, with a countdown.
// A paid revive resumes the level; declining, the countdown's end or an advertisement
// without its reward lead on to the fail screen. Each showing resolves once.
class ReviveScreen : public wc::Component {
public:
    static constexpr const char* kPlacement = "continue_play_rew";

    static ReviveScreen* current() { return current_.get(); }
    static void Activate();
    static void Deactivate();

    float reviveTimeout = 5;
    float delayNoThanksBtnApear = 1;
    wc::Ref<wc::Image> progressBarObject;

    // The pop-in has ended and the countdown runs.
    bool isShown() const { return isFullShow_; }
    float fill() const;

    void onNoThanksBtnClick();
    void onReviveBtnClick();

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void animateShow();
    void animateHide();
    void deactivate();
    void punch(wc::Button* b, std::function<void()> then);
    void reviveRewardedAdStart();
    void onCancelRevive();
    void setFill(float fill);
    void setButtonsEnabled(bool on);

    wc::Ref<wc::Button> noThanksBtn_, button_;
    wc::Vec3 restScale_{1};
    float timeSecShowBar_ = 5;
    float timerElapsedSec_ = 0;
    bool isFullShow_ = false;
    bool isGoingToHide_ = false;
    bool resolved_ = false;  // timeout, no-thanks or revive: the first one wins
    std::function<void()> onTimerEndHandler_;
    static inline wc::Ref<ReviveScreen> current_;
};

}  // namespace game
