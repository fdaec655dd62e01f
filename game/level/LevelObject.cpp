/*
 * Switches its object off on enabling, unless `isRuntime` was set before.
 */
#include "game/level/LevelObject.h"

#include "engine/core/GameObject.h"

namespace game {

void LevelObject::onEnable() {
    if (!isRuntime) gameObject()->setActive(false);
}

}  // namespace game
