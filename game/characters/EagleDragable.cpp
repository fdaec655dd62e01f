/*
 * Adds the object to a shared set on creation, takes it out on destruction, and flips the carry
 * flag on grab and release.
 */
#include "game/characters/EagleDragable.h"

namespace game {

void EagleDragable::onCreate() { allEagleDragable_.insert(this); }

void EagleDragable::onDestroy() {
    destroied = true;
    allEagleDragable_.erase(this);
}

void EagleDragable::onDragEagleStart(IFlyAnimal*) { isDragByEagle = true; }

void EagleDragable::onEagleRelease() { isDragByEagle = false; }

}  // namespace game
