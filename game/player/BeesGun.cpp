#include "game/player/BeesGun.h"

#include "engine/core/GameObject.h"

namespace game {

void BeesGun::onCreate() {
    current_ = this;
    gameObject()->setActive(false);
}

}  // namespace game
