/*
 * Keeps a static list of the existing effects so that one call switches them all. Each one joins
 * the list and hides at creation, and leaves it when destroyed.
 */
#include "game/screens/PowerUpBonusVFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void PowerUpBonusVFX::onCreate() {
    allVfxs_.push_back(this);
    gameObject()->setActive(false);
}

void PowerUpBonusVFX::onDestroy() { allVfxs_.erase(std::remove(allVfxs_.begin(), allVfxs_.end(), this), allVfxs_.end()); }

void PowerUpBonusVFX::Activate() {
    // Loops over a copy, so an effect that registers meanwhile can't invalidate the iteration.
    std::vector<PowerUpBonusVFX*> all = allVfxs_;
    for (PowerUpBonusVFX* v : all) v->activate();
}

void PowerUpBonusVFX::Deactivate() {
    std::vector<PowerUpBonusVFX*> all = allVfxs_;
    for (PowerUpBonusVFX* v : all) v->deactivate();
}

void PowerUpBonusVFX::activate() {
    if (isActive_) return;
    isActive_ = true;
    gameObject()->setActive(true);
}

void PowerUpBonusVFX::deactivate() {
    if (!isActive_) return;
    isActive_ = false;
    gameObject()->setActive(false);
}

}  // namespace game
