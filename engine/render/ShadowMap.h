#pragma once
#include "engine/math/Types.h"

namespace wc {

class Camera;
class Light;

// The depth image of the scene seen from a directional light, over a box around the
// camera's near view. Made in the current GL context on first use. Two maps take turns,
// so a frame can read the one drawn a frame before while the next is drawn (on the
// software driver, reading a map whose drawing is still queued waits for all queued work).
class ShadowMap {
public:
    // Where a map's moving casters drew: x, y across the map's square (0 to 1); none
    // when x1 <= x0.
    struct Area {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool all = false;
    };
    // Light-space box for `cam`: texel-snapped so standing scenes don't shimmer.
    void fit(const Light& light, const Camera& cam, float distance, int resolution);
    // Ends the drawing begun by begin(), below; `moved`: where the moving casters drew.
    void end(const Area& moved);

    // The casters that stay put are drawn into a third map kept between frames, while
    // the fit and what they draw (`signature`) stay the same; each frame starts from a
    // copy of it and adds the moving casters. beginStill() is true when the kept map must
    // be drawn anew (it is then bound and cleared); begin(true) then starts from it.
    bool beginStill(uint64_t signature);
    // Binds map next() for drawing, cleared or holding the kept map's copy; false without
    // a context or when the maps cannot be made. A map that holds the kept map already
    // takes it back only where its last moving casters drew.
    bool begin(bool fromStill);
    // Makes the three maps at `resolution` now and clears them once, so the frame that first
    // draws shadows finds them allocated and touched; fit() at that size keeps them.
    bool makeAhead(int resolution);
    // Forgets the kept map (its draws were not all made).
    void dropStill() { stillSignature_ = 0; }

    const Mat4& viewProj() const { return viewProj_; }
    int resolution() const { return size_; }
    // The map begin() draws into (0 or 1); end() hands the turn to the other one.
    int next() const { return next_; }
    unsigned depthTexture(int map) const { return live_[map & 1].t.texture; }

private:
    // A depth texture and a framebuffer drawing into it, made for the current size.
    struct Target {
        unsigned fbo = 0, texture = 0;
    };
    bool ready();
    static bool make(Target& t, int size, bool compare);
    static void release(Target& t);
    void bind(const Target& t) const;

    Mat4 viewProj_{1.f};
    int size_ = 0, builtSize_ = 0, generation_ = 0;
    // A map that takes turns: the kept map's signature it holds (0: none), and where its
    // last moving casters drew over it, in texels.
    struct Live {
        Target t;
        uint64_t keptIn = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool allMoved = true;
    };
    Live live_[2];
    Target still_;
    int next_ = 0;
    uint64_t stillSignature_ = 0;
};

}  // namespace wc
