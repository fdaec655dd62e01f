/*
 * Registers the most recently created mode as the current one and answers queries about it.
 */
#include "game/level/ChasingMode.h"

#include "engine/core/GameObject.h"
#include "game/level/ChasingModeEnemiesController.h"

namespace game {

void ChasingMode::onCreate() { current_ = this; }

bool ChasingMode::IsActive() {
    ChasingMode* m = current_.get();
    // A mode below an inactive parent counts as inactive too.
    return m && m->gameObject()->activeInHierarchy();
}

int ChasingMode::numEnemiesPatterns() const { return enemiesController ? enemiesController->numEnemiesPatterns() : 0; }

}  // namespace game
