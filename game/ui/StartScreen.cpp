/*
 * Tracks the current start screen and hides its mode buttons by child name; without a screen or a
 * child of that name the calls do nothing.
 */
#include "game/ui/StartScreen.h"

#include "engine/core/GameObject.h"
#include "game/core/GameObjectHelper.h"

namespace game {

void StartScreen::onCreate() { current_ = this; }

void StartScreen::hideChild(const char* name) {
    if (wc::GameObject* c = GameObjectHelper::getChildByName(gameObject(), name)) c->setActive(false);
}

void StartScreen::OnBeesModeActivate() {
    if (StartScreen* s = current_.get()) s->hideChild("BeesModeBtn");
}

void StartScreen::OnPowerUpBonusActivate() {
    if (StartScreen* s = current_.get()) s->hideChild("PowerUpBtn");
}

}  // namespace game
