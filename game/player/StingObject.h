#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// A sting mark on a character's bone. The first time its object is on it records its full
// size and hides again, so a copy switched on once is ready and invisible.
class StingObject : public wc::Component {
public:
    int numPhases = 1;

    int phase = 0;
    wc::Vec3 initSc{1, 1, 1};

    void onCreate() override;
};

}  // namespace game
