#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// A point of the player's run between zones.
class ActionZoneMovePoint : public wc::Component {
public:
    float predelay = 0;         // seconds to wait before moving to this point
    bool isJumpPoint = false;   // jump onto it along an arc instead of walking
    bool hasJumpFeedback = true;  // after a jump: look straight ahead and a short punch
    float speedCoef = 1;        // multiplier of the travel speed toward it

    wc::Vec3 position() const;
};

}  // namespace game
