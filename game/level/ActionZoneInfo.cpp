/*
 * Finds an object's zone through the stamps: one lookup reads the object alone, the other two
 * climb to the nearest stamped parent.
 */
#include "game/level/ActionZoneInfo.h"

#include "engine/core/GameObject.h"
#include "game/level/ActionZone.h"

namespace game {

ActionZoneInfo* ActionZoneInfo::of(const wc::GameObject* go) { return go ? go->getComponent<ActionZoneInfo>() : nullptr; }

ActionZone* ActionZoneInfo::zoneOf(const wc::GameObject* go) {
    const ActionZoneInfo* info = go ? go->getComponentInParent<ActionZoneInfo>() : nullptr;
    return info ? info->actionZone.get() : nullptr;
}

int ActionZoneInfo::zoneUIDOf(const wc::GameObject* go) {
    const ActionZoneInfo* info = go ? go->getComponentInParent<ActionZoneInfo>() : nullptr;
    // A null object and one outside every zone give the same -1.
    return info ? info->actionZoneUID : -1;
}

}  // namespace game
