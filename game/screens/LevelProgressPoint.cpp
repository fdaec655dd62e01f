/*
 * Shows at most one of three child objects, chosen from two flags: the active look wins, and
 * otherwise the completed flag picks between the other two. Every setter ends in refresh, which
 * leaves out children that weren't found.
 */
#include "game/screens/LevelProgressPoint.h"

#include "engine/ui/RectTransform.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void LevelProgressPoint::onCreate() { init(); }

void LevelProgressPoint::init() {
    if (inited_) return;
    inited_ = true;
    rt_ = wc::RectTransform::of(gameObject());
    activeState_ = GameObjectHelper::getChildByName(gameObject(), "ActiveState");
    completeState_ = GameObjectHelper::getChildByName(gameObject(), "CompleteState");
    uncompleteState_ = GameObjectHelper::getChildByName(gameObject(), "UncompleteState");
    // Gives the children a first look, and clears a completed flag set before init while the
    // active flag keeps its value.
    setCompleted(false);
}

void LevelProgressPoint::setCompleted(bool on) {
    completed_ = on;
    refresh();
}

void LevelProgressPoint::setIsInActiveState(bool on) {
    isInActiveState_ = on;
    refresh();
}

void LevelProgressPoint::refresh() {
    if (activeState_) activeState_->setActive(isInActiveState_);
    if (completeState_) completeState_->setActive(completed_ && !isInActiveState_);
    if (uncompleteState_) uncompleteState_->setActive(!completed_ && !isInActiveState_);
}

}  // namespace game
