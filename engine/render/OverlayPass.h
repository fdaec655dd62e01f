#pragma once

namespace wc {

class RenderSurface;

// Draws the frame's Batch2D commands over the whole surface, in pixels.
class OverlayPass {
public:
    // Returns the number of draw calls made.
    static int draw(const RenderSurface& surface);
};

}  // namespace wc
