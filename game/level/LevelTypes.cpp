#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelObject.h"

namespace game {

void registerLevelTypes() {
    wc::TypeRegistry::add<LevelObject>("LevelObject")
        .field("isRuntime", &LevelObject::isRuntime)
        .field("settingsID", &LevelObject::settingsID)
        .field("killEnemiesOutOfLand", &LevelObject::killEnemiesOutOfLand);
}

}  // namespace game
