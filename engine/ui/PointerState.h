#pragma once
#include "engine/math/Types.h"

namespace wc {

// The primary pointer (a finger, or the mouse acting as one) as the event system reads it
// once per frame.
struct PointerState {
    Vec2 position{0, 0};   // screen pixels, origin bottom-left, y up
    bool held = false;     // down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
};

}  // namespace wc
