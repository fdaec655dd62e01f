/*
 * Turns the angle of a swinging pointer into a reward factor and reports one amount when the
 * player chooses. The endless tween writes the angle, and each update converts it to a factor,
 * multiplies the base reward and refreshes the labels if the amount changed. Either button leads
 * to closing: the advertisement path pays the amount under the paused pointer, the next button the
 * base reward. The closing flag shuts out the other path, and the reported flag keeps the handler
 * to one call.
 */
#include "game/screens/MultiplierProgressBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/ButtonStated.h"
#include "game/screens/ResultPops.h"
#include "game/services/APIManager.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void MultiplierProgressBar::onCreate() {
    pointer_ = GameObjectHelper::getChildByName(gameObject(), "Pointer");
    if (wc::GameObject* p = pointer_.get()) {
        wc::Ref<wc::GameObject> ref(p);
        // Seconds for one sweep, so a speed of 2 gives half a second each way. The lower bound
        // prevents division by zero.
        const float half = 1.f / std::max(speedMultiplier, 0.0001f);
        // The angle is stored even if the pointer object has gone, since the reward depends on it.
        // Auto-kill is off because the tween is restarted, paused and resumed later.
        pointerTween_ = wc::Tweens::value(0.f, -180.f, half,
                                          [this, ref](const float& z) {
                                              pointerAngle_ = z;
                                              if (ref) ref->transform()->setLocalEulerAngles(wc::Vec3(0, 0, z));
                                          },
                                          this)
                            .setEase(wc::Ease::InSine)
                            .setLoops(-1, wc::LoopType::Yoyo)
                            .setId("PointerTween")
                            .setAutoKill(false);
    }
    wc::GameObject* mul = GameObjectHelper::getChildByName(gameObject(), "MultiplierBtn");
    multiplierBtn_ = mul ? mul->getComponent<ButtonStated>() : nullptr;
    nextBtn_ = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), "NextBtn");
    if (wc::Button* b = nextBtn_.get()) b->onClick().addListener([this] { onNextBtnClick(); });
    if (ButtonStated* b = multiplierBtn_.get()) b->addOnClickListener([this] { onMultiplierBtnClick(); });
    if (mul) collect(mul);
}

// The pointer tween and the delayed calls capture this object directly, so they are targeted at it
// and must end with it.
void MultiplierProgressBar::onDestroy() { wc::Tweens::kill(this); }

// A named object contributes and ends its branch; any other passes the walk on.
void MultiplierProgressBar::collect(wc::GameObject* go) {
    if (go->name() == "MoneyTF") {
        if (wc::Text* t = go->getComponent<wc::Text>()) multiplierBtnTFs_.emplace_back(t);
        return;
    }
    if (go->name() == "MoneyIcon") {
        multiplierBtnMoneyIcons_.emplace_back(go->transform());
        return;
    }
    for (int i = 0; i < go->childCount(); ++i) collect(go->child(i));
}

void MultiplierProgressBar::onEnable() {
    pointerAngle_ = 0;
    pointerTween_.restart();
    if (wc::Button* b = nextBtn_.get()) {
        if (nextBtnShowDelay <= 0) {
            b->gameObject()->setActive(true);
        } else {
            b->gameObject()->setActive(false);
            ResultPops::show(b->gameObject(), nextBtnShowDelay, this);
        }
    }
}

void MultiplierProgressBar::init(int initMoney) {
    initMoney_ = initMoney;
    // Works out the amount at once instead of waiting for the next update.
    frameStep();
}

void MultiplierProgressBar::onUpdate() { frameStep(); }

// Each angle is the upper edge of its sector, so the list must ascend. With the default lists, 30
// degrees gives 2, 58 gives 3, 120 gives 4, and 180 falls past the last edge and gives 5.
int MultiplierProgressBar::factorAt(float b) const {
    const int n = int(angles.size());
    // A list of factors shorter than the angles repeats its last value, and an empty one gives 1.
    auto factor = [this](int i) { return i < int(multipliers.size()) ? multipliers[i] : (multipliers.empty() ? 1 : multipliers.back()); };
    if (n == 0) return factor(0);
    for (int i = 0; i + 1 < n; ++i)
        if (angles[i] <= b && b < angles[i + 1]) return factor(i + 1);
    if (b >= angles[n - 1]) return factor(n - 1);
    return factor(0);
}

void MultiplierProgressBar::frameStep() {
    if (ButtonStated* b = multiplierBtn_.get()) b->setDisabled(!APIManager::IsRewardedAdReady());
    // Converts the counterclockwise z into a clockwise angle from 0 up to 360: -120 becomes 240,
    // then 120. Zero is handled apart, as 360 would land in the last sector instead of the first.
    float z = std::fmod(pointerAngle_, 360.f);
    if (z < 0) z += 360.f;
    const float b = z == 0 ? 0.f : 360.f - z;
    const int money = factorAt(b) * initMoney_;
    if (money != curMoney_) changeMoneyValue(money);
}

void MultiplierProgressBar::changeMoneyValue(int money) {
    curMoney_ = money;
    for (auto& tf : multiplierBtnTFs_)
        if (tf) tf->setText("+" + std::to_string(money));
    auto punch = [](wc::Transform* t) {
        // Finishes a punch still running, so the scale read next is the resting one. Otherwise
        // quick changes would build on an enlarged scale and the label would keep growing.
        wc::Tweens::complete(t);
        const wc::Vec3 s = t->localScale();
        t->setLocalScale(s * 1.05f);
        wc::TransformTweens::scale(t, s, 0.15f).setEase(wc::Ease::OutSine);
    };
    for (auto& tf : multiplierBtnTFs_)
        if (tf) punch(tf->transform());
    for (auto& icon : multiplierBtnMoneyIcons_)
        if (icon) punch(icon.get());
}

void MultiplierProgressBar::setButtonsEnabled(bool on) {
    if (ButtonStated* m = multiplierBtn_.get())
        if (wc::Button* b = m->button()) b->setEnabled(on);
    if (wc::Button* b = nextBtn_.get()) b->setEnabled(on);
}

void MultiplierProgressBar::onMultiplierBtnClick() {
    if (isClosing_) return;
    setButtonsEnabled(false);
    // Holds the pointer still, so the amount on offer stays the same while the advertisement runs.
    pointerTween_.pause();
    startCloseBlock();
    wc::Ref<MultiplierProgressBar> self(this);
    const bool shown = APIManager::ShowRewardedAd(
        [self] {
            if (self) self->onMultiplierRewComplete();
        },
        [self] {
            if (self) self->onMultiplierRewFail();
        },
        kPlacement);
    // A false return means nothing was shown, so the buttons and pointer are given back here.
    if (!shown) onMultiplierRewFail();
}

void MultiplierProgressBar::startCloseBlock() {
    nextBtnBlocked_ = true;
    // Drops an earlier timer, which could otherwise lift the new block too soon.
    nextBlock_.kill();
    nextBlock_ = wc::Tweens::delayedCall(2.f, [this] { nextBtnBlocked_ = false; }).setTarget(this).setId("MulProgBarNextBlock");
}

void MultiplierProgressBar::resetNextBtnBlock() {
    nextBlock_.kill();
    nextBtnBlocked_ = false;
}

void MultiplierProgressBar::onMultiplierRewComplete() {
    if (isClosing_) return;
    isClosing_ = true;
    if (wc::Button* b = nextBtn_.get()) ResultPops::hide(b->gameObject(), 0, this);
    if (ButtonStated* m = multiplierBtn_.get()) ResultPops::hide(m->gameObject(), 0, this);
    // Copied now, so the amount reported after the delay is the one held when the reward came in.
    const int money = curMoney_;
    wc::Tweens::delayedCall(0.4f, [this, money] {
        if (reported_) return;
        reported_ = true;
        if (completeHandler) completeHandler(money);
    }).setTarget(this);
}

void MultiplierProgressBar::onMultiplierRewFail() {
    if (isClosing_) return;
    setButtonsEnabled(true);
    // Resumes from where the pointer stopped, unlike onEnable, which starts again from 0.
    pointerTween_.play();
    resetNextBtnBlock();
}

void MultiplierProgressBar::onNextBtnClick() {
    if (nextBtnBlocked_ || isClosing_) return;
    isClosing_ = true;
    setButtonsEnabled(false);
    ResultPops::hide(gameObject(), 0, this);
    // The plain reward, whatever factor the pointer shows.
    const int money = initMoney_;
    wc::Tweens::delayedCall(0.4f, [this, money] {
        if (reported_) return;
        reported_ = true;
        if (completeHandler) completeHandler(money);
    }).setTarget(this);
}

}  // namespace game
