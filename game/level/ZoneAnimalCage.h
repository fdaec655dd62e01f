#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The caged animal of a zone, freed as soon as the zone's enemies are dead. The cage class
// derives from this; the zone finds the first one below itself at creation.
class ZoneAnimalCage {
public:
    virtual ~ZoneAnimalCage() = default;
    // The roster id of the caged animal; a cage whose animal the player owns is hidden.
    virtual std::string cageAnimalID() const = 0;
    // Starts the freeing once; later calls do nothing.
    virtual void rescue() = 0;
    // The freeing has finished (3 s after it began).
    virtual bool cageCompleted() const = 0;
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
