#pragma once
#include <cstdint>
#include <vector>

namespace wc {

// Where a frame is drawn: a window's back buffer or an offscreen framebuffer. Its GL
// context is current while it is the current surface.
class RenderSurface {
public:
    virtual ~RenderSurface();
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The GL framebuffer that holds the frame (0 for a window's own).
    virtual unsigned framebuffer() const = 0;
    // Shows the finished frame (swaps a window's buffers); nothing offscreen.
    virtual void present() = 0;

    // The frame's pixels, RGBA8, top row first.
    void readPixels(std::vector<uint8_t>& out) const;

    // The surface the render system draws into; null in runs that draw nothing.
    static RenderSurface* current() { return current_; }
    static void setCurrent(RenderSurface* s) { current_ = s; }

private:
    static inline RenderSurface* current_ = nullptr;
};

}  // namespace wc
