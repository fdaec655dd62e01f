#pragma once
#include "engine/core/Component.h"

namespace game {

// The goal objects a zone waits for, tested in this order: every elephant wall broken, then
// every eagle button released, then every gorilla-breakable object destroyed, then every
// battering ram stopped.
enum class ZoneGoalKind { ElephantWall, EagleButton, GorillaBreakable, BatteringRam };

// A goal object of a zone. A component type becomes a zone goal by deriving from this and
// naming its kind; the zone finds it below itself at creation, nothing else to register.
class ZoneGoal {
public:
    virtual ~ZoneGoal() = default;
    virtual ZoneGoalKind zoneGoalKind() const = 0;
    // Broken, released, destroyed or (a ram) dead.
    virtual bool zoneGoalMet() const = 0;
    // The cue of the first open goal (it turns the player's view to the object); acts once.
    // Rams get no cue.
    virtual void init() {}
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
