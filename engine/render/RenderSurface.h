#pragma once
#include <chrono>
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
    // Shows the finished frame: swaps a window's buffers; offscreen, waits until the frame
    // is drawn, as a swap does.
    virtual void present() = 0;

    // Hands the frame just drawn to the rasteriser without waiting for it, to be shown by
    // the next presentPending(): the next frame's updates run while it is drawn.
    void submit(int frame);
    // Shows the frame submit() left, if there is one. Called before anything else is drawn
    // into a surface, so what is shown is always the frame that was submitted.
    static void presentPending();
    // The frame (Time::frameCount) last shown and when its present ended; 0 before any.
    static int presentedFrame() { return presentedFrame_; }
    static std::chrono::steady_clock::time_point presentedAt() { return presentedAt_; }

    // The frame's pixels, RGBA8, top row first.
    void readPixels(std::vector<uint8_t>& out) const;

    // The surface the render system draws into; null in runs that draw nothing.
    static RenderSurface* current() { return current_; }
    static void setCurrent(RenderSurface* s) { current_ = s; }

private:
    static inline RenderSurface* current_ = nullptr;
    static inline RenderSurface* pending_ = nullptr;
    static inline int pendingFrame_ = 0, presentedFrame_ = 0;
    static inline std::chrono::steady_clock::time_point presentedAt_{};
};

}  // namespace wc
