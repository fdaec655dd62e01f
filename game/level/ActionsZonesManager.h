#pragma once
#include "engine/core/Object.h"

namespace game {

class ActionZone;

// The zone sequence of a level: which zone the player is in or travelling to.
class ActionsZonesManager {
public:
    static ActionZone* curZone() { return curZone_.get(); }
    static void setCurZone(ActionZone* zone) { curZone_ = zone; }

private:
    static inline wc::Ref<ActionZone> curZone_;
};

}  // namespace game
