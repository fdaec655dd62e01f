/*
 * Pays out a coin pickup: it names the HUD money field as the flight's goal, then adds the coins,
 * animates the counter and sounds twice.
 */
#include "game/level/MoneyOnLevel.h"

#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"
#include "game/hud/UIManager.h"
#include "game/settings/GameSettings.h"

namespace game {

wc::Vec3 MoneyOnLevel::target(const UIManager& ui) const { return ui.getMoneyFieldWorldPos(); }

void MoneyOnLevel::credit() {
    GameSettings::AddCoins(numMoney);
    UIManager::AnimateAddMoney();
    wc::Audio::play("MoneyCollect");
    wc::Tweens::delayedCall(0.1f, [] { wc::Audio::play("MoneyCollect"); });
}

}  // namespace game
