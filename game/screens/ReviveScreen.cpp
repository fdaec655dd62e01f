/*
 * Runs a timed offer as a small state machine. Activate pops the screen in, and only the end of
 * that tween sets isFullShow_, which lets onUpdate count down. The timer, the no-thanks button and
 * the revive button each check and set resolved_ first, so one of them ends the showing;
 * isGoingToHide_ keeps pending tween callbacks from showing anything more. Declining and the timer
 * end in onCancelRevive, while a revive goes through the rewarded advertisement to
 * GameController::Revive or, failing that, to onCancelRevive too. animateHide puts the rest scale
 * back for the next showing.
 */
#include "game/screens/ReviveScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cycle/GameController.h"
#include "game/services/APIManager.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
const char* const kPopId = "EB_C";   // the screen's own pop-in and pop-out
const char* const kStepId = "EB_NC";  // punches, the delayed no-thanks button and the countdown's end

wc::Button* buttonByPrefix(wc::GameObject* parent, const char* prefix) {
    wc::GameObject* go = GameObjectHelper::getChildByNamePrefix(parent, prefix);
    return go ? go->getComponent<wc::Button>() : nullptr;
}
}  // namespace

void ReviveScreen::onCreate() {
    current_ = this;
    // Copied once: a reviveTimeout changed after this has no effect on later showings. The rest
    // scale is likewise read here, before a tween can have altered it.
    timeSecShowBar_ = reviveTimeout;
    restScale_ = transform()->localScale();
    noThanksBtn_ = buttonByPrefix(gameObject(), "NoThanksBtn");
    button_ = buttonByPrefix(gameObject(), "ExtraBlocksBtn");
    wc::Ref<ReviveScreen> self(this);
    if (noThanksBtn_) {
        noThanksBtn_->gameObject()->setActive(false);
        noThanksBtn_->onClick().addListener([self] {
            if (self) self->onNoThanksBtnClick();
        });
    }
    if (button_)
        button_->onClick().addListener([self] {
            if (self) self->onReviveBtnClick();
        });
    deactivate();
}

void ReviveScreen::onDestroy() {
    // Some pending callbacks hold a bare this, so they must not outlive the object: the delayed
    // ones have it as their target, the pops work on its transform.
    wc::Tweens::kill(this);
    wc::Tweens::kill(transform());
}

void ReviveScreen::Activate() {
    if (ReviveScreen* s = current_.get()) s->animateShow();
}

void ReviveScreen::Deactivate() {
    if (ReviveScreen* s = current_.get()) s->animateHide();
}

float ReviveScreen::fill() const { return progressBarObject ? progressBarObject->fillAmount() : 0.f; }

void ReviveScreen::deactivate() {
    isFullShow_ = false;
    if (button_) button_->setEnabled(false);
    gameObject()->setActive(false);
}

void ReviveScreen::setButtonsEnabled(bool on) {
    if (noThanksBtn_) noThanksBtn_->setEnabled(on);
    if (button_) button_->setEnabled(on);
}

void ReviveScreen::animateShow() {
    isGoingToHide_ = false;
    resolved_ = false;
    // Whatever an earlier showing left pending is dropped.
    wc::Tweens::kill(kPopId, true);
    // Both ids are cleared before the screen is activated and scaled below, since a pop-out still
    // running would deactivate it at its end.
    wc::Tweens::kill(kStepId, false);
    onTimerEndHandler_ = [this] { onCancelRevive(); };
    if (progressBarObject) progressBarObject->gameObject()->setActive(true);
    if (button_) button_->setEnabled(true);
    gameObject()->setActive(true);
    wc::Transform* t = transform();
    t->setLocalScale(wc::Vec3(restScale_.x * 0.2f, restScale_.y * 0.2f, restScale_.z));
    wc::TransformTweens::scale(t, restScale_, 0.3f).setEase(wc::Ease::OutBack).setId(kPopId).onComplete([this] {
        if (!isGoingToHide_) isFullShow_ = true;
    });
    if (wc::Button* nt = noThanksBtn_.get()) {
        nt->gameObject()->setActive(false);
        wc::Tweens::delayedCall(delayNoThanksBtnApear, [this] {
            wc::Button* b = noThanksBtn_.get();
            if (isGoingToHide_ || !b) return;
            b->gameObject()->setActive(true);
            b->setEnabled(true);
            wc::Transform* bt = b->transform();
            const wc::Vec3 s = bt->localScale();
            bt->setLocalScale(wc::Vec3(s.x * 0.05f, s.y * 0.05f, s.z));
            wc::TransformTweens::scale(bt, s, 0.3f).setEase(wc::Ease::OutBack);
        }).setTarget(this).setId(kStepId);
    }
    timerElapsedSec_ = 0;
    setFill(1);
}

// A paid revive comes here twice, after the punch and again on the reward; each pass ends in the
// same state, inactive and at rest scale.
void ReviveScreen::animateHide() {
    setButtonsEnabled(false);
    isFullShow_ = false;
    wc::Transform* t = transform();
    wc::TransformTweens::scale(t, wc::Vec3(0.01f), 0.2f).setEase(wc::Ease::InBack).setId(kPopId).onComplete([this] {
        transform()->setLocalScale(restScale_);
        deactivate();
    });
}

void ReviveScreen::setFill(float fill) {
    if (progressBarObject) progressBarObject->setFillAmount(fill);
}

void ReviveScreen::onUpdate() {
    if (!isFullShow_) return;
    // A countdown of no length is over at once.
    const float p = timeSecShowBar_ > 0 ? (timeSecShowBar_ - timerElapsedSec_) / timeSecShowBar_ * 100.f : 0.f;
    // With 5 s to run and 2 s gone, p is 60 and the bar stands at 0.6; the clamp covers the last
    // frame, where the elapsed time may pass the limit and p drop below 0.
    setFill(std::clamp(p / 100.f, 0.f, 1.f));
    if (p > 0) {
        timerElapsedSec_ += wc::Time::deltaTime();
        return;
    }
    if (resolved_) return;
    resolved_ = true;
    isGoingToHide_ = true;
    animateHide();
    if (!onTimerEndHandler_) return;
    // Waits as long as the pop-out takes, 0.2 s, then moves the handler out before calling it, so
    // that it runs once.
    wc::Tweens::delayedCall(0.2f, [this] {
        std::function<void()> h = std::move(onTimerEndHandler_);
        onTimerEndHandler_ = nullptr;
        if (h) h();
    }).setTarget(this).setId(kStepId);
}

// Two yoyo passes of 0.17 s take the button to 1.3 times its size and back in 0.34 s, and only
// then does `then` run; without a button it runs at once, so the choice is still carried out.
void ReviveScreen::punch(wc::Button* b, std::function<void()> then) {
    if (!b) {
        then();
        return;
    }
    wc::Transform* t = b->transform();
    const wc::Vec3 s = t->localScale();
    wc::TransformTweens::scale(t, wc::Vec3(s.x * 1.3f, s.y * 1.3f, s.z), 0.17f)
        .setEase(wc::Ease::InBack)
        .setLoops(2, wc::LoopType::Yoyo)
        .setId(kStepId)
        .onComplete(std::move(then));
}

void ReviveScreen::onReviveBtnClick() {
    if (resolved_) return;
    resolved_ = true;
    setButtonsEnabled(false);
    isGoingToHide_ = true;
    isFullShow_ = false;
    setFill(0);
    wc::Ref<ReviveScreen> self(this);
    punch(button_.get(), [self] {
        if (!self) return;
        self->reviveRewardedAdStart();
        self->animateHide();
    });
}

void ReviveScreen::onNoThanksBtnClick() {
    if (resolved_) return;
    resolved_ = true;
    isGoingToHide_ = true;
    setButtonsEnabled(false);
    isFullShow_ = false;
    setFill(0);
    wc::Ref<ReviveScreen> self(this);
    punch(noThanksBtn_.get(), [self] {
        if (!self) return;
        self->onCancelRevive();
        self->animateHide();
    });
}

void ReviveScreen::reviveRewardedAdStart() {
    wc::Ref<ReviveScreen> self(this);
    auto failed = [self] {
        if (!self) return;
        wc::Tweens::delayedCall(0.3f, [self] {
            if (self) self->onCancelRevive();
        }).setTarget(self.get());
    };
    auto success = [self] {
        // The revive is granted even if the screen has gone; only the hiding needs it.
        GameController::Revive();
        if (self) self->animateHide();
    };
    // A false return counts as a failure. In that case the 0.3 s wait in failed outlasts the 0.2 s
    // pop-out that onReviveBtnClick starts right after, so the screen has gone before the cancel.
    if (!APIManager::ShowRewardedAd(success, failed, kPlacement)) failed();
}

void ReviveScreen::onCancelRevive() {
    GameController::OnCancelRevive();
    VibrationController::Light();
}

}  // namespace game
