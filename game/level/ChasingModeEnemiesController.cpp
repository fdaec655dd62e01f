/*
 * Collects, on the first call with a container, its self-active direct children in child order;
 * later calls change nothing.
 */
#include "game/level/ChasingModeEnemiesController.h"

#include "engine/core/GameObject.h"

namespace game {

void ChasingModeEnemiesController::init(wc::GameObject* cont) {
    if (inited_ || !cont) return;
    inited_ = true;
    for (int i = 0; i < cont->childCount(); ++i)
        if (cont->child(i)->activeSelf()) enemiesPatterns_.emplace_back(cont->child(i));
}

}  // namespace game
