/*
 * Supplies the two steps the shared pickup flight leaves open: the point it heads for, asked anew
 * each frame, and the payment on landing.
 */
#include "game/economy/BonusWindowKey.h"

#include "game/hud/UIManager.h"
#include "game/settings/GameSettings.h"

namespace game {

wc::Vec3 BonusWindowKey::target(const UIManager& ui) const { return ui.getKeyFieldWorldPos(); }

void BonusWindowKey::credit() { GameSettings::AddKeys(1); }

}  // namespace game
