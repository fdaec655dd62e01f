/*
 * Switches its object off at start when the current level index differs from the original one.
 */
#include "game/core/HideOnLevelRepeat.h"

#include "engine/core/GameObject.h"
#include "game/core/GameSettings.h"

namespace game {

void HideOnLevelRepeat::onStart() {
    if (GameSettings::curLevel() != GameSettings::CurOriginalLevelIdx()) gameObject()->setActive(false);
}

}  // namespace game
