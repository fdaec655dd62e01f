/*
 * Moves a level marker to its helper layer and answers where a gorilla lands.
 */
#include "game/player/GorillaSpawnHelperTrigger.h"

#include "engine/core/Layers.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void GorillaSpawnHelperTrigger::onCreate() {
    const int layer = wc::Layers::nameToLayer("CharactersHelperCollider");
    // A negative index means the layer is unknown, and the objects keep theirs.
    if (layer >= 0) GameObjectHelper::SetLayerRecursively(gameObject(), layer);
}

wc::Vec3 GorillaSpawnHelperTrigger::spawnPoint() const {
    return spawnPointObject ? spawnPointObject->transform()->position() : transform()->position();
}

}  // namespace game
