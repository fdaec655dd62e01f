/*
 * Splits finishing a frame from showing it. submit() flushes the GL commands and notes the
 * surface, and presentPending() later presents it and records its number and time. One static slot
 * serves every surface, so a single frame waits at once.
 */
#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace wc {

RenderSurface::~RenderSurface() {
    if (current_ == this) current_ = nullptr;
    if (pending_ == this) pending_ = nullptr;
}

void RenderSurface::submit(int frame) {
    // Another surface's frame is shown before this one takes the context's work.
    if (pending_ && pending_ != this) presentPending();
    glFlush();
    pending_ = this;
    pendingFrame_ = frame;
}

void RenderSurface::presentPending() {
    if (!pending_) return;
    RenderSurface* s = pending_;
    // Emptied before present(), so a call made from inside it finds nothing to show.
    pending_ = nullptr;
    s->present();
    presentedFrame_ = pendingFrame_;
    presentedAt_ = std::chrono::steady_clock::now();
}

void RenderSurface::readPixels(std::vector<uint8_t>& out) const {
    int w = width(), h = height();
    std::vector<uint8_t> raw(size_t(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first.
    out.resize(raw.size());
    size_t row = size_t(w) * 4;
    // Flips the rows: with h = 3, output row 0 comes from raw row 2.
    for (int y = 0; y < h; ++y) std::copy_n(&raw[size_t(h - 1 - y) * row], row, &out[size_t(y) * row]);
}

}  // namespace wc
