#pragma once
#include "engine/core/Component.h"

namespace wc {
class Button;
class Image;
}  // namespace wc

namespace game {

// The offer of a revive for a rewarded advertisement after a death, with a countdown.
// A paid revive resumes the level; declining, the countdown's end or an advertisement
// without its reward lead on to the fail screen.
class ReviveScreen : public wc::Component {
public:
    static constexpr const char* kPlacement = "continue_play_rew";

    static ReviveScreen* current() { return current_.get(); }
    static void Activate();
    static void Deactivate();

    float reviveTimeout = 5;
    float delayNoThanksBtnApear = 1;
    wc::Ref<wc::Image> progressBarObject;

    bool isShown() const { return isFullShow_; }

    void onCreate() override;
    void onUpdate() override;

private:
    void show();
    void hide();
    void onNoThanksBtnClick();
    void onReviveBtnClick();
    void onCancelRevive();
    void setFill(float fill);

    wc::Ref<wc::Button> noThanksBtn_, button_;
    float timeSecShowBar_ = 5;
    float timerElapsedSec_ = 0;
    bool isFullShow_ = false;
    bool isGoingToHide_ = false;
    static inline wc::Ref<ReviveScreen> current_;
};

}  // namespace game
