#pragma once
#include "engine/core/Component.h"

namespace game {

class ActionZone;

// The zone stamp: a zone gives one to every object below it at its creation (its own object
// included). A character copies both values when it starts and compares ids on contact.
class ActionZoneInfo : public wc::Component {
public:
    wc::Ref<ActionZone> actionZone;
    // The zone component's instance id, unique among the live objects of the run.
    int actionZoneUID = -1;

    // The stamp on this object itself, or none.
    static ActionZoneInfo* of(const wc::GameObject* go);
    // The zone of the nearest stamped object from `go` up to the root (objects added below a
    // zone after its creation carry no stamp of their own); none outside every zone.
    static ActionZone* zoneOf(const wc::GameObject* go);
    // Its id, or -1 outside every zone.
    static int zoneUIDOf(const wc::GameObject* go);
};

}  // namespace game
