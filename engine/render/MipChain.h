#pragma once
#include <cstdint>

namespace wc {

// The smaller levels of a bound RGBA8 texture, each a 2x2 average of the one above, made
// on the CPU. The software driver's own mipmap generation draws through its blitter,
// whose shaders it compiles at first use: about a tenth of a second in the frame that
// first shows a tiling texture.
class MipChain {
public:
    // Uploads levels 1.. of the texture bound to GL_TEXTURE_2D from level 0's pixels
    // (`rgba`, rows in GL order).
    static void upload(const uint8_t* rgba, int width, int height);
};

}  // namespace wc
