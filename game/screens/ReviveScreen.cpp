#include "game/screens/ReviveScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/APIManager.h"
#include "game/cycle/GameController.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
// Pending steps of one showing; a new showing drops those of the last.
const char* const kTweenId = "EB_NC";

wc::Button* buttonByPrefix(wc::GameObject* parent, const char* prefix) {
    wc::GameObject* go = GameObjectHelper::getChildByNamePrefix(parent, prefix);
    return go ? go->getComponent<wc::Button>() : nullptr;
}
}  // namespace

void ReviveScreen::onCreate() {
    current_ = this;
    timeSecShowBar_ = reviveTimeout;
    noThanksBtn_ = buttonByPrefix(gameObject(), "NoThanksBtn");
    button_ = buttonByPrefix(gameObject(), "ExtraBlocksBtn");
    if (noThanksBtn_) {
        noThanksBtn_->gameObject()->setActive(false);
        noThanksBtn_->onClick().addListener([this] { onNoThanksBtnClick(); });
    }
    if (button_) button_->onClick().addListener([this] { onReviveBtnClick(); });
    hide();
}

void ReviveScreen::Activate() {
    if (ReviveScreen* s = current_.get()) s->show();
}

void ReviveScreen::Deactivate() {
    if (ReviveScreen* s = current_.get()) s->hide();
}

void ReviveScreen::show() {
    isGoingToHide_ = false;
    wc::Tweens::kill(kTweenId, false);
    if (progressBarObject) progressBarObject->gameObject()->setActive(true);
    if (button_) button_->setEnabled(true);
    gameObject()->setActive(true);
    if (noThanksBtn_) noThanksBtn_->gameObject()->setActive(false);
    wc::Ref<ReviveScreen> self(this);
    wc::Tweens::delayedCall(delayNoThanksBtnApear, [self] {
        if (!self || self->isGoingToHide_ || !self->noThanksBtn_) return;
        self->noThanksBtn_->gameObject()->setActive(true);
        self->noThanksBtn_->setEnabled(true);
    }).setId(kTweenId);
    timerElapsedSec_ = 0;
    setFill(1);
    isFullShow_ = true;
}

void ReviveScreen::hide() {
    if (button_) button_->setEnabled(false);
    isFullShow_ = false;
    gameObject()->setActive(false);
}

void ReviveScreen::setFill(float fill) {
    if (progressBarObject) progressBarObject->setFillAmount(fill);
}

void ReviveScreen::onUpdate() {
    if (!isFullShow_) return;
    float p = (timeSecShowBar_ - timerElapsedSec_) / timeSecShowBar_ * 100.f;
    setFill(std::clamp(p / 100.f, 0.f, 1.f));
    if (p > 0) {
        timerElapsedSec_ += wc::Time::deltaTime();
        return;
    }
    hide();
    wc::Ref<ReviveScreen> self(this);
    wc::Tweens::delayedCall(0.2f, [self] {
        if (self) self->onCancelRevive();
    }).setId(kTweenId);
}

void ReviveScreen::onNoThanksBtnClick() {
    isGoingToHide_ = true;
    if (noThanksBtn_) noThanksBtn_->setEnabled(false);
    if (button_) button_->setEnabled(false);
    setFill(0);
    hide();
    onCancelRevive();
}

void ReviveScreen::onReviveBtnClick() {
    if (noThanksBtn_) noThanksBtn_->setEnabled(false);
    if (button_) button_->setEnabled(false);
    isGoingToHide_ = true;
    setFill(0);
    hide();
    auto failed = [] {
        wc::Tweens::delayedCall(0.3f, [] {
            if (ReviveScreen* s = current_.get()) s->onCancelRevive();
        });
    };
    if (!APIManager::ShowRewardedAd([] { GameController::Revive(); }, failed, kPlacement)) failed();
}

void ReviveScreen::onCancelRevive() {
    GameController::OnCancelRevive();
    VibrationController::Light();
}

}  // namespace game
