#pragma once
#include <cstdint>

namespace wc {

class RenderSurface;

// Tells a frame that would draw the same picture as the last one drawn, so a window can
// keep it instead of drawing and presenting again. Looks at everything a frame's picture
// comes from: renderers (which, where, their meshes, materials and property blocks, their
// bones), cameras, lights, the scene's look, the frame's 2D batch, passes with something
// to draw (particles), shaders that move with time, and the pointer and keys.
class StillFrame {
public:
    // True when this frame's picture on `surface` may differ from the last drawn one.
    static bool changed(const RenderSurface& surface);
    // The last call's frame was drawn: later frames compare with it.
    static void drawn();
    static void reset();

private:
    static uint64_t signature(const RenderSurface& surface, bool& moving);
    static inline uint64_t last_ = 0, current_ = 0;
    static inline bool haveLast_ = false;
};

}  // namespace wc
