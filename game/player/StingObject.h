#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace game {

// A sting mark on a character's bone. The first time its object is on it records its full
// size and hides again, so a copy switched on once is ready and invisible. Each sting near
// it grows it by one phase; at full size it leaves the marks the bees aim for.
class StingObject : public wc::Component {
public:
    int numPhases = 1;

    int phase = 0;
    wc::Vec3 initSc{1, 1, 1};

    // One sting near this mark.
    void activate();

    void onCreate() override;

private:
    // Tuned counts of 0 or below grow the mark in one sting.
    int safeNumPhases() const { return numPhases > 0 ? numPhases : 1; }

    wc::Tween grow_;
};

}  // namespace game
