/*
 * Switches the child objects of a level marker between three states and turns on its icons.
 * onCreate must run first to find the children by name; a child that was not found is skipped by
 * each later call.
 */
#include "game/screens/LevelMarker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/CanvasGroups.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
void setOn(const wc::Ref<wc::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
}  // namespace

bool LevelMarker::shown(const wc::Ref<wc::GameObject>& go) { return go && go->activeSelf(); }

void LevelMarker::onCreate() {
    wc::GameObject* go = gameObject();
    completedState_ = GameObjectHelper::getChildByName(go, "Completed");
    inactiveState_ = GameObjectHelper::getChildByName(go, "Inactive");
    activeState_ = GameObjectHelper::getChildByName(go, "Active");
    cageIcon_ = GameObjectHelper::getChildByName(go, "CageIcon");
    moneyIcon_ = GameObjectHelper::getChildByName(go, "MoneyIcon");
    bonusIcon_ = GameObjectHelper::getChildByName(go, "BonusIcon");
    // inactiveState_ is left out, so that picture keeps the visibility it was built with until a
    // state is set.
    for (auto* icon : {&cageIcon_, &moneyIcon_, &bonusIcon_, &completedState_, &activeState_}) setOn(*icon, false);
}

void LevelMarker::setActiveState() {
    // The inactive picture stays on under the active one, so it shows through while the active one
    // pulses.
    setOn(inactiveState_, true);
    setOn(completedState_, false);
    setOn(activeState_, true);
    if (wc::GameObject* a = activeState_.get()) {
        // The old pulse is stopped first, so repeated calls do not leave two endless tweens
        // driving the same alpha.
        pulse_.kill();
        pulse_ = CanvasGroups::fade(CanvasGroups::ensure(a), 0.4f, 0.5f).setLoops(-1, wc::LoopType::Yoyo);
    }
}

void LevelMarker::setInactiveState() {
    setOn(inactiveState_, true);
    setOn(completedState_, false);
    setOn(activeState_, false);
}

void LevelMarker::setCompletedState() {
    setOn(inactiveState_, false);
    setOn(completedState_, true);
    setOn(activeState_, false);
}

void LevelMarker::showCageIcon() { setOn(cageIcon_, true); }
void LevelMarker::showMoneyIcon() { setOn(moneyIcon_, true); }
void LevelMarker::setBonusIcon() { setOn(bonusIcon_, true); }

}  // namespace game
