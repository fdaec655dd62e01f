#include "game/characters/Character.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

void Character::onCreate() {
    allChars_.push_back(this);
    lastHipsPos_ = transform()->position();
}

void Character::onLateUpdate() {
    if (!freezed) lastHipsPos_ = transform()->position();
}

void Character::onDestroy() { allChars_.erase(std::remove(allChars_.begin(), allChars_.end(), this), allChars_.end()); }

void Character::kill() { isDead = true; }

void Character::freeze() { freezed = true; }

void Character::unfreeze() { freezed = false; }

}  // namespace game
