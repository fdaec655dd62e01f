/*
 * Halves an RGBA image repeatedly down to 1x1, uploading each result as the next mip level; level
 * 0 is not uploaded here.
 */
#include "engine/render/MipChain.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace wc {

void MipChain::upload(const uint8_t* rgba, int width, int height) {
    // The first level reads the image itself: no copy of the largest level is made.
    std::vector<uint8_t> above, below;
    const uint8_t* src = rgba;
    int w = width, h = height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 1; w > 1 || h > 1; ++level) {
        // A 5x1 image gives 2x1, then 1x1.
        int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        below.assign(size_t(nw) * size_t(nh) * 4, 0);
        for (int y = 0; y < nh; ++y) {
            // Once a side is 1, clamping makes both samples the same row or column.
            int y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                int x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
                const uint8_t* p[4] = {&src[(size_t(y0) * size_t(w) + size_t(x0)) * 4], &src[(size_t(y0) * size_t(w) + size_t(x1)) * 4],
                                       &src[(size_t(y1) * size_t(w) + size_t(x0)) * 4], &src[(size_t(y1) * size_t(w) + size_t(x1)) * 4]};
                uint8_t* out = &below[(size_t(y) * size_t(nw) + size_t(x)) * 4];
                // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1.
                for (int c = 0; c < 4; ++c) out[c] = uint8_t((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The finished level becomes the next source, and the old buffer is refilled.
        above.swap(below);
        src = above.data();
        w = nw;
        h = nh;
    }
}

}  // namespace wc
