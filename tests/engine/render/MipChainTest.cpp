#include "engine/render/MipChain.h"

#include <GLES3/gl3.h>

#include <array>
#include <memory>

#include "engine/render/OffscreenSurface.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class MipChainTest : public test::EngineTest {};

// Reads one pixel of one level of a texture through a framebuffer.
std::array<int, 4> pixelOf(unsigned texture, int level, int x, int y) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glDeleteFramebuffers(1, &fbo);
    return {p[0], p[1], p[2], p[3]};
}

// Each level averages 2x2 pixels of the one above, down to one pixel; an odd edge repeats.
TEST_F(MipChainTest, LevelsAverageTheLevelAbove) {
    std::unique_ptr<OffscreenSurface> surface = OffscreenSurface::create(8, 8);
    if (!surface) GTEST_SKIP() << "no offscreen rendering here";
    // 4x2: the left square black and white, the right square all 200.
    const uint8_t rgba[] = {0,   0,   0,   255, 255, 255, 255, 255, 200, 200, 200, 255, 200, 200, 200, 255,
                            255, 255, 255, 255, 0,   0,   0,   255, 200, 200, 200, 255, 200, 200, 200, 255};
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    MipChain::upload(rgba, 4, 2);
    EXPECT_EQ(pixelOf(t, 1, 0, 0), (std::array<int, 4>{128, 128, 128, 255}));
    EXPECT_EQ(pixelOf(t, 1, 1, 0), (std::array<int, 4>{200, 200, 200, 255}));
    EXPECT_EQ(pixelOf(t, 2, 0, 0), (std::array<int, 4>{164, 164, 164, 255}));
    glDeleteTextures(1, &t);
}

}  // namespace
}  // namespace wc
