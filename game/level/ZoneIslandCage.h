#pragma once
#include "engine/core/Component.h"

namespace game {

// A small island cage, opened when its zone's fights, cage, goal objects and rams are done.
// The island cage class derives from this; the zone searches for them below itself then.
class ZoneIslandCage {
public:
    virtual ~ZoneIslandCage() = default;
    // Opens once with its linked cages; frees its animals unless told not to.
    virtual void activate(bool ignoreAnimalsActivate) = 0;
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
