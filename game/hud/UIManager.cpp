/*
 * Keeps the coin and key counters up to date, shows and hides the restart button and tells other
 * code where the counters are. onCreate() finds the counters and registers for the start of the
 * game, and onStart() finds the button. Coins are polled on each update, while the key text
 * changes only when updateKeys() is called. The static methods go through current_ and do nothing,
 * or answer false, when there is no instance.
 */
#include "game/hud/UIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/util/RectTransformExtensions.h"
#include "game/economy/BonusWindowController.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/PowerUpBonusVFX.h"

namespace game {

namespace {
constexpr const char* kMoneyAddAnim = "MoneyAddAnim";
constexpr float kFieldDepth = 5;

// Takes the field's x and y as screen coordinates and projects them to a point at depth 5 from the
// main camera. Without a field or a camera the result is the zero vector, which a caller cannot
// tell from a real position there.
wc::Vec3 fieldWorldPos(const wc::GameObject* field) {
    wc::Camera* cam = wc::Camera::main();
    if (!field || !cam) return wc::Vec3(0);
    const wc::Vec3 p = field->transform()->position();
    return cam->screenToWorldPoint({p.x, p.y, kFieldDepth});
}

// The coin counter comes through here on each update, so the comparison spares the text from being
// set again while the amount stands still.
void setTextIfChanged(wc::Text* tf, int value) {
    std::string s = std::to_string(value);
    if (tf->text() != s) tf->setText(s);
}
}  // namespace

void UIManager::onCreate() {
    current_ = this;
    GameController::AddOnGameStartedCallback([this] { onGameStarted(); }, this);
    moneyField = GameObjectHelper::getChildByName(gameObject(), "MoneyFiled");
    if (wc::GameObject* f = moneyField.get()) {
        moneyTF = GameObjectHelper::getChildComponentByName<wc::Text>(f, "MoneyTF");
        moneyIcon = GameObjectHelper::getChildByName(f, "MoneyIcon");
        updateMoney();
    }
    keysField = GameObjectHelper::getChildByName(gameObject(), "KeysField");
    if (wc::GameObject* f = keysField.get()) {
        // Drawn above the rest of the HUD.
        wc::Canvas* c = f->getComponent<wc::Canvas>();
        if (!c) c = f->addComponent<wc::Canvas>();
        c->setOverrideSorting(true);
        c->setSortingOrder(2);
        keysTF = GameObjectHelper::getChildComponentByName<wc::Text>(f, "KeysTF");
        updateKeys();
    }
}

void UIManager::onStart() {
    ingameRestartBtn = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), "IngameRestartBtn");
    if (wc::Button* b = ingameRestartBtn.get()) {
        b->onClick().addListener([this] { onIngameRestartClick(); });
        // Stays hidden until onGameStarted() or onRevive() shows it.
        showRestartButton(false);
        // The hit areas are the rectangles below the button, without its own. Inactive ones are
        // asked for as well, because the button has just been hidden.
        wc::RectTransform* own = b->gameObject()->getComponentExact<wc::RectTransform>();
        for (wc::RectTransform* r : b->gameObject()->getComponentsInChildren<wc::RectTransform>(true))
            if (r != own) mouseHitRectTransforms.emplace_back(r);
    }
    // The key counter is shown only where a bonus key window exists.
    if (!BonusWindowController::current())
        if (wc::GameObject* f = keysField.get()) f->setActive(false);
}

void UIManager::onUpdate() { updateMoney(); }

void UIManager::updateMoney() {
    if (wc::Text* tf = moneyTF.get()) setTextIfChanged(tf, GameSettings::NumCoins());
}

void UIManager::updateKeys() {
    if (wc::Text* tf = keysTF.get()) setTextIfChanged(tf, GameSettings::NumKeys());
}

// Gives the place of the icon, not of the text, and without the camera projection that
// getMoneyFieldWorldPos() applies.
wc::Vec3 UIManager::getMoneyTfPos() const {
    const wc::GameObject* icon = moneyIcon.get();
    return icon ? icon->transform()->position() : wc::Vec3(0);
}

wc::Vec3 UIManager::getMoneyFieldWorldPos() const { return fieldWorldPos(moneyField.get()); }

wc::Vec3 UIManager::getKeyFieldWorldPos() const { return fieldWorldPos(keysField.get()); }

void UIManager::AnimateAddMoney() {
    UIManager* ui = current_.get();
    wc::GameObject* icon = ui ? ui->moneyIcon.get() : nullptr;
    if (!icon) return;
    // Coins can arrive faster than the 0.15 s punch lasts; finishing the previous one first lets
    // the new punch start from the icon's normal scale.
    wc::Tweens::complete(kMoneyAddAnim);
    const float a = wc::Random::range(0.1f, 0.17f);
    wc::TransformTweens::punchScale(icon->transform(), wc::Vec3(a), 0.15f, 10, 1)
        .setEase(wc::Ease::Linear)
        .setId(kMoneyAddAnim);
}

bool UIManager::IsUIClick() {
    UIManager* ui = current_.get();
    return ui && RectTransformExtensions::anyHitsMouse(ui->mouseHitRectTransforms);
}

void UIManager::showRestartButton(bool show) {
    // Has no effect until onStart() has found the button.
    if (ingameRestartBtn) ingameRestartBtn->gameObject()->setActive(show);
}

void UIManager::onGameStarted() { showRestartButton(true); }

void UIManager::onRevive() { showRestartButton(true); }

void UIManager::onIngameRestartClick() {
    // A click during a fade is ignored and leaves the button as it is. Otherwise the button is
    // hidden before the restart is requested, so it cannot be pressed again in the meantime.
    if (FadeEffectSceneLoad::IsFading()) return;
    showRestartButton(false);
    if (GameController* gc = GameController::current()) gc->restart(true);
}

void UIManager::onGameFinished(bool) {
    // The outcome passed in makes no difference here. A later onRevive() brings back the button,
    // but not the two power-up displays.
    showRestartButton(false);
    ActivePowerUpUI::Deactivate();
    PowerUpBonusVFX::Deactivate();
}

}  // namespace game
