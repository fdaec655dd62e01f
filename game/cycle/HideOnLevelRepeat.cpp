/*
 * Compares the current level number with its template's number once, at start, and deactivates the
 * object when they differ.
 */
#include "game/cycle/HideOnLevelRepeat.h"

#include "engine/core/GameObject.h"
#include "game/settings/GameSettings.h"

namespace game {

void HideOnLevelRepeat::onStart() {
    if (GameSettings::curLevel() != GameSettings::CurOriginalLevelIdx()) gameObject()->setActive(false);
}

}  // namespace game
