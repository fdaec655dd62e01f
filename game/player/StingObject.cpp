#include "game/player/StingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void StingObject::onCreate() {
    initSc = transform()->localScale();
    gameObject()->setActive(false);
}

}  // namespace game
