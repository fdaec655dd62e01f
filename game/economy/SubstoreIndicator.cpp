/*
 * Switches one dot between its two states by showing or hiding a single child.
 */
#include "game/economy/SubstoreIndicator.h"

#include "game/util/GameObjectHelper.h"

namespace game {

void SubstoreIndicator::onCreate() {
    activeState_.reset(GameObjectHelper::getChildByName(gameObject(), "Active"));
    inactiveState_.reset(GameObjectHelper::getChildByName(gameObject(), "Inactive"));
    // Applies a state that was set before the children were found.
    if (activeState_) activeState_->setActive(isActiveState_);
}

void SubstoreIndicator::setActiveState(bool on) {
    isActiveState_ = on;
    if (activeState_) activeState_->setActive(on);
}

}  // namespace game
