#pragma once
#include "engine/math/Types.h"

namespace wc {

class Camera;
class Light;

// The depth image of the scene seen from a directional light, over a box around the
// camera's near view. Made in the current GL context on first use.
class ShadowMap {
public:
    // Light-space box for `cam`: texel-snapped so standing scenes don't shimmer.
    void fit(const Light& light, const Camera& cam, float distance, int resolution);
    // Binds the depth target for drawing; false without a context or when it cannot be made.
    bool begin();
    void end();

    // The casters that stay put are drawn into a second map kept between frames, while
    // the fit and what they draw (`signature`) stay the same; each frame starts from a
    // copy of it and adds the moving casters. beginStill() is true when the kept map must
    // be drawn anew (it is then bound and cleared); begin(true) then starts from it.
    bool beginStill(uint64_t signature);
    bool begin(bool fromStill);
    // Makes both targets at `resolution` now and clears them once, so the frame that first
    // draws shadows finds them allocated and touched; fit() at that size keeps them.
    bool makeAhead(int resolution);
    // Forgets the kept map (its draws were not all made).
    void dropStill() { stillSignature_ = 0; }

    const Mat4& viewProj() const { return viewProj_; }
    int resolution() const { return size_; }
    unsigned depthTexture() const { return live_.texture; }

private:
    // A depth texture and a framebuffer drawing into it, made for the current size.
    struct Target {
        unsigned fbo = 0, texture = 0;
    };
    bool ready();
    static bool make(Target& t, int size);
    static void release(Target& t);
    void bind(const Target& t) const;

    Mat4 viewProj_{1.f};
    int size_ = 0, builtSize_ = 0, generation_ = 0;
    Target live_, still_;
    uint64_t stillSignature_ = 0;
};

}  // namespace wc
