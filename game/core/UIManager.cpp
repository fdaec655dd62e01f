/*
 * Shows the in-game restart button only while a level is being played. The start callback and a
 * revive bring it up; a click or the end of the game hides it, and the end also shuts the power-up
 * displays.
 */
#include "game/core/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/FadeEffectSceneLoad.h"
#include "game/core/GameController.h"
#include "game/core/GameObjectHelper.h"
#include "game/ui/ActivePowerUpUI.h"
#include "game/ui/PowerUpBonusVFX.h"

namespace game {

void UIManager::onCreate() {
    current_ = this;
    // Passing this along with the callback ties the registration to this object.
    GameController::AddOnGameStartedCallback([this] { onGameStarted(); }, this);
}

void UIManager::onStart() {
    ingameRestartBtn = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), "IngameRestartBtn");
    // A screen without the button is valid: the pointer stays null and showRestartButton does
    // nothing.
    if (!ingameRestartBtn) return;
    ingameRestartBtn->onClick().addListener([this] { onIngameRestartClick(); });
    showRestartButton(false);
}

void UIManager::showRestartButton(bool show) {
    if (ingameRestartBtn) ingameRestartBtn->gameObject()->setActive(show);
}

void UIManager::onGameStarted() { showRestartButton(true); }

void UIManager::onRevive() { showRestartButton(true); }

void UIManager::onIngameRestartClick() {
    // A click during a scene fade is dropped, so it cannot ask for a restart while a load is under
    // way.
    if (FadeEffectSceneLoad::IsFading()) return;
    // Hidden before the restart begins, so a second tap finds no button.
    showRestartButton(false);
    if (GameController* gc = GameController::current()) gc->restart(true);
}

void UIManager::onGameFinished(bool) {
    showRestartButton(false);
    ActivePowerUpUI::Deactivate();
    PowerUpBonusVFX::Deactivate();
}

}  // namespace game
