#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace wc {
class Button;
class Text;
class Transform;
}  // namespace wc

namespace game {

class ButtonStated;

// The level-complete screen's swinging pointer over a scale of factors. Its multiplier
// button offers the reward times the factor under the pointer for a rewarded
// advertisement; its next button takes the plain reward. It reports one value, once.
class MultiplierProgressBar : public wc::Component {
public:
    static constexpr const char* kPlacement = "mul_diamonds_rew";

    std::vector<float> angles{58.f, 110.5f, 145.f, 180.f};
    std::vector<int> multipliers{2, 3, 4, 5};
    float speedMultiplier = 1;
    float nextBtnShowDelay = 0;
    int startLevel = 3;

    std::function<void(int)> completeHandler;

    void init(int initMoney);
    int initMoney() const { return initMoney_; }
    int curMoney() const { return curMoney_; }
    void setInitMoney(int v) { initMoney_ = v; }
    void setCurMoney(int v) { curMoney_ = v; }
    bool isClosing() const { return isClosing_; }
    // The factor for a clockwise pointer angle in degrees.
    int factorAt(float clockwiseAngle) const;
    float pointerAngle() const { return pointerAngle_; }

    void onNextBtnClick();
    void onMultiplierBtnClick();

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void frameStep();
    void changeMoneyValue(int money);
    void onMultiplierRewComplete();
    void onMultiplierRewFail();
    void startCloseBlock();
    void resetNextBtnBlock();
    void setButtonsEnabled(bool on);
    void collect(wc::GameObject* go);

    wc::Ref<wc::GameObject> pointer_;
    wc::Ref<ButtonStated> multiplierBtn_;
    wc::Ref<wc::Button> nextBtn_;
    std::vector<wc::Ref<wc::Text>> multiplierBtnTFs_;
    std::vector<wc::Ref<wc::Transform>> multiplierBtnMoneyIcons_;
    wc::Tween pointerTween_, nextBlock_;
    float pointerAngle_ = 0;  // local z, from 0 down to -180
    int initMoney_ = 100;
    int curMoney_ = 100;
    bool isClosing_ = false;
    bool nextBtnBlocked_ = false;
    bool reported_ = false;
};

}  // namespace game
