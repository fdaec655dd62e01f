/*
 * Sets the level label once, at start; the default prefix and level 7 give "LEVEL7", with no space
 * added.
 */
#include "game/cycle/LevelTF.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"

namespace game {

void LevelTF::onStart() {
    tf = gameObject()->getComponentInChildren<wc::Text>();
    if (tf) tf->setText(prefix + std::to_string(GameSettings::curLevel()));
}

}  // namespace game
