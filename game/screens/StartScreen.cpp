/*
 * Waits for a touch outside its own controls, then starts the game and hides itself. onStart
 * collects those controls and wires the offer, shop and settings buttons; onUpdate keeps the shop
 * dot current and, unless the loading overlay is up, runs the start test and refreshes the offers.
 * The shop button does nothing while the settings are open, nor the settings button while the shop
 * is, and both windows hold back the start. The static hooks reach the screen through current_, so
 * an offer can be taken away without holding the screen.
 */
#include "game/screens/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/services/APIManager.h"
#include "game/hud/ButtonStated.h"
#include "game/services/GDPRPopUp.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/util/RectTransformExtensions.h"
#include "game/economy/Shop.h"
#include "game/screens/SettingsPopup.h"

namespace game {

namespace {
// The frames since closing must exceed this, so that the touch that closes the shop is not also
// taken as the start: frames 1 to 5 are refused, the sixth passes.
constexpr int kShopClosedFrames = 5;
constexpr float kAdStartedSeconds = 2;
}  // namespace

void StartScreen::onCreate() { current_ = this; }

// The pulse loops without end, so it has to be stopped by hand.
void StartScreen::onDestroy() { indicatorPulse_.kill(); }

// --- set-up, once per screen object ---

void StartScreen::onStart() {
    collectOwnControls();
    setUpPowerUpOffer();
    setUpBeesModeOffer();
    setUpShopButton();
    setUpSettingsButton();
}

void StartScreen::collectOwnControls() {
    std::vector<wc::RectTransform*> rects = gameObject()->getComponentsInChildren<wc::RectTransform>(true);
    // With the screen's own rect in the list, a touch anywhere on it could count as a control and
    // block the start.
    std::erase(rects, gameObject()->getComponentExact<wc::RectTransform>());
    // Runs backwards, so that erasing index 1 of 3 only shifts index 2, which has been looked at
    // already.
    for (int i = int(rects.size()) - 1; i >= 0; --i) {
        wc::Graphic* g = rects[i]->getComponent<wc::Graphic>();
        if (!g || !g->raycastTarget()) rects.erase(rects.begin() + i);
    }
    mouseHitRectTransforms.assign(rects.begin(), rects.end());
}

void StartScreen::setUpPowerUpOffer() {
    wc::GameObject* btn = GameObjectHelper::getChildByName(gameObject(), "PowerUpBtn");
    if (!btn) return;
    powerUpBtn = btn->getComponent<ButtonStated>();
    wc::Ref<StartScreen> self(this);
    if (ButtonStated* b = powerUpBtn.get())
        b->addOnClickListener([self] {
            if (self) self->onPowerUpBtnClick();
        });
    wc::GameObject* label = GameObjectHelper::getChildByName(btn, "BoostLabel");
    // Offered from level 3 on, labelled on levels 3 and 4 only.
    const int level = GameSettings::curLevel();
    if (level <= 2) btn->setActive(false);
    if (level > 4 && label) label->setActive(false);
}

void StartScreen::setUpBeesModeOffer() {
    wc::GameObject* btn = GameObjectHelper::getChildByName(gameObject(), "BeesModeBtn");
    if (!btn) return;
    beesModeBtn = btn->getComponent<ButtonStated>();
    if (ButtonStated* b = beesModeBtn.get()) b->addOnClickListener([] { onBeesModeBtnClick(); });
}

void StartScreen::setUpShopButton() {
    shopBtnObject_ = GameObjectHelper::getChildByName(gameObject(), "ShopBtn");
    wc::GameObject* shopBtn = shopBtnObject_.get();
    wc::Button* b = shopBtn ? shopBtn->getComponent<wc::Button>() : nullptr;
    if (!b) return;
    wc::Ref<StartScreen> self(this);
    b->onClick().addListener([self] {
        if (self) self->onShopBtnClick();
    });
    shopBtnIndicator = GameObjectHelper::getChildByName(shopBtn, "Indicator");
    wc::GameObject* indicator = shopBtnIndicator.get();
    if (!indicator) return;
    wc::Transform* t = indicator->transform();
    wc::Tween grow = wc::TransformTweens::scale(t, t->localScale() * 1.2f, 0.5f)
                         .setLoops(2, wc::LoopType::Yoyo)
                         .setEase(wc::Ease::InOutQuad);
    indicatorPulse_ = wc::Tweens::sequence();
    // One pass is a 1 s wait and a 1 s pulse (0.5 s up to 1.2 times the size, 0.5 s back). The
    // outer yoyo plays every second pass backwards, so the pulses come in pairs with 2 s of rest
    // between the pairs.
    indicatorPulse_.appendInterval(1).append(grow);
    indicatorPulse_.setLoops(-1, wc::LoopType::Yoyo);
    indicatorPulse_.setTarget(t);
    indicator->setActive(false);
}

void StartScreen::setUpSettingsButton() {
    wc::GameObject* go = GameObjectHelper::getChildByName(gameObject(), "SettingsBtn");
    settingsBtn = go ? go->getComponent<wc::Button>() : nullptr;
    if (!go) return;
    // Hidden until the first onUpdate, which shows it.
    go->setActive(false);
    if (wc::Button* b = settingsBtn.get())
        b->onClick().addListener([] {
            if (!Shop::IsActive()) SettingsPopup::Activate(true, nullptr);
        });
}

// --- every frame while shown ---

void StartScreen::onUpdate() {
    if (wc::Button* s = settingsBtn.get(); s && !s->gameObject()->activeSelf()) s->gameObject()->setActive(true);
    // Held at 0 while the shop is open; after closing it grows by one a frame, and startTestPasses
    // reads it.
    shopCloseElapsedFrames = Shop::IsActive() ? 0 : shopCloseElapsedFrames + 1;
    // The shop button's dot while a coin roll is affordable.
    if (wc::GameObject* dot = shopBtnIndicator.get(); dot && dot->activeSelf() != Shop::NeedShopIndicator())
        dot->setActive(Shop::NeedShopIndicator());
    if (GameStartLoadingOverlay::IsActive()) return;
    if (startTestPasses()) {
        GameController::StartGame();
        // updateOffers below then finds both offer buttons inactive in the hierarchy and leaves
        // them alone.
        gameObject()->setActive(false);
    }
    updateOffers();
}

// In this order: a touch began, the shop has been closed for more than 5 frames, the
// touch is not on an own control, no consent popup, no settings popup, and no
// advertisement started in the last 2 s.
bool StartScreen::startTestPasses() const {
    // The pointer test comes first, so the rest is worked out only in a frame in which a touch
    // began. The limits differ at their edge: exactly 5 frames are too few, exactly 2 s are
    // enough.
    return wc::Input::pointerDown() && shopCloseElapsedFrames > kShopClosedFrames && !isUIClick() &&
           !GDPRPopUp::IsActive() && !SettingsPopup::IsActive() &&
           APIManager::LastRewardedAdCallElapsedSec() >= kAdStartedSeconds;
}

bool StartScreen::isUIClick() const { return RectTransformExtensions::anyHitsMouse(mouseHitRectTransforms); }

void StartScreen::updateOffers() {
    // An offer is disabled, not hidden, while no advertisement is ready, and is enabled again in a
    // later frame once one is.
    const bool noAd = !APIManager::IsRewardedAdReady();
    for (ButtonStated* b : {powerUpBtn.get(), beesModeBtn.get()})
        if (b && b->gameObject()->activeInHierarchy()) b->setDisabled(noAd);
}

// --- buttons ---

void StartScreen::onShopBtnClick() {
    if (SettingsPopup::IsActive()) return;
    Shop::Open(true);
    shopCloseElapsedFrames = 0;
}

// Failure or a closed advertisement without its reward changes nothing.
void StartScreen::onPowerUpBtnClick() {
    wc::Ref<StartScreen> self(this);
    APIManager::ShowRewardedAd(
        [self] {
            if (!self) return;
            if (ButtonStated* b = self->powerUpBtn.get()) b->gameObject()->setActive(false);
            GameController::StartPowerUpBonus();
        },
        nullptr, "rewarded_power_up");
}

// The button hides itself through the bee-mode set-up.
void StartScreen::onBeesModeBtnClick() {
    APIManager::ShowRewardedAd(
        [] {
            // The controller is looked up when the reward arrives, not at the click, so a level
            // loaded meanwhile gets the bee mode.
            if (GameController* c = GameController::current()) c->activateBeeMode();
            else wc::Log::error("bee mode: rewarded with no level controller; bee mode is not granted");
        },
        nullptr, "bees_mode_activate_rew");
}

void StartScreen::hideChild(const char* name) {
    // Found by name and not through the stored button, so it works even if the object has no
    // ButtonStated.
    if (wc::GameObject* c = GameObjectHelper::getChildByName(gameObject(), name)) c->setActive(false);
}

void StartScreen::OnBeesModeActivate() {
    if (StartScreen* s = current_.get()) s->hideChild("BeesModeBtn");
}

void StartScreen::OnPowerUpBonusActivate() {
    if (StartScreen* s = current_.get()) s->hideChild("PowerUpBtn");
}

}  // namespace game
