#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// A level marker that a gorilla tap may hit: its object and everything below it sit on
// the layer "CharactersHelperCollider", and a gorilla called at it lands at `spawnPoint`.
class GorillaSpawnHelperTrigger : public wc::Component {
public:
    wc::Ref<wc::GameObject> spawnPointObject;

    // The world position of `spawnPointObject` when set, else this object's.
    wc::Vec3 spawnPoint() const;

    void onCreate() override;
};

}  // namespace game
