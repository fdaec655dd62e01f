/*
 * Keeps the bees button hidden and out of the bar from creation on, and lets static calls show,
 * hide or withdraw it through one shared reference.
 */
#include "game/player/BeesGunAnimalButton.h"

#include "engine/core/GameObject.h"

namespace game {

void BeesGunAnimalButton::onCreate() {
    AnimalButton::onCreate();
    current_ = this;
    // It may stay the Special default, but only bee mode adds it to the bar.
    unregister(this);
    gameObject()->setActive(false);
}

void BeesGunAnimalButton::ShowHide(bool show) {
    BeesGunAnimalButton* b = current();
    if (!b) return;
    if (show) b->show();
    else b->hide();
}

void BeesGunAnimalButton::show() {
    // The flag and the object's state can differ, so the call is skipped only when both already
    // say shown.
    if (isActive_ && gameObject()->activeSelf()) return;
    isActive_ = true;
    gameObject()->setActive(true);
}

void BeesGunAnimalButton::hide() {
    if (!isActive_ && !gameObject()->activeSelf()) return;
    isActive_ = false;
    gameObject()->setActive(false);
}

void BeesGunAnimalButton::LeaveBar() {
    BeesGunAnimalButton* b = current();
    if (!b) return;
    b->hide();
    // Hiding leaves the selection and the registry alone, so both are undone separately.
    b->setSelected(false);
    unregister(b);
}

}  // namespace game
