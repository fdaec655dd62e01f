#pragma once
#include <memory>

#include "engine/render/RenderSurface.h"

namespace wc {

// A GL ES 3 context with no display at all (EGL's surfaceless platform) drawing into a
// framebuffer object of a fixed size: headless screenshots and image tests.
class OffscreenSurface final : public RenderSurface {
public:
    // Null and one log line when EGL or GL ES 3 is not available.
    static std::unique_ptr<OffscreenSurface> create(int width, int height);
    // A framebuffer of this surface's formats (RGBA8 colour, 24-bit depth, 8-bit stencil) in the current
    // context, left bound; false when incomplete.
    static bool createFramebuffer(int width, int height, unsigned& fbo, unsigned& color, unsigned& depth);
    ~OffscreenSurface() override;

    int width() const override { return w_; }
    int height() const override { return h_; }
    unsigned framebuffer() const override { return fbo_; }
    void present() override;

private:
    OffscreenSurface() = default;
    int w_ = 0, h_ = 0;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace wc
