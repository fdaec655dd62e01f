#pragma once
#include "engine/core/Component.h"

namespace game {

// A thing a lever sets off (the moving obstacle). Implementers are components; their object
// and transform are reached through `component()`.
class IActivateable {
public:
    virtual ~IActivateable() = default;
    // Set off and running.
    virtual bool isActive() const = 0;
    virtual void activate() = 0;
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
