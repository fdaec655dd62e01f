#pragma once
#include "engine/core/Fields.h"

namespace game {

// A tuned range; every random range of the game's tuning is one of these.
struct GSMinMaxFloat {
    float min = 0;
    float max = 0;

    // Uniform between min and max, both included.
    float getRandValue() const;

    static void describe(wc::RecordBuilder<GSMinMaxFloat>& b) {
        b.field("min", &GSMinMaxFloat::min).field("max", &GSMinMaxFloat::max);
    }
};

}  // namespace game
