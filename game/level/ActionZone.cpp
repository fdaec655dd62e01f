#include "game/level/ActionZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/characters/Character.h"

namespace game {

void ActionZone::onCreate() { allZones_.push_back(this); }

void ActionZone::onStart() {
    zoneCharacters.clear();
    for (Character* c : gameObject()->getComponentsInChildren<Character>()) zoneCharacters.emplace_back(c);
    freezeCharacters();
}

void ActionZone::onDestroy() { allZones_.erase(std::remove(allZones_.begin(), allZones_.end(), this), allZones_.end()); }

void ActionZone::unfreezeCharacters() {
    for (auto& c : zoneCharacters)
        if (c) c->unfreeze();
}

void ActionZone::freezeCharacters() {
    for (auto& c : zoneCharacters)
        if (c) c->freeze();
}

}  // namespace game
