#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

class Texture;

// An RGBA image drawn from vector shapes, anti-aliased by their signed distance.
// Coordinates run 0..1 across the width and the height, y up; `cell` limits drawing to
// one frame of a sheet (frames in a row, left to right).
class ShapeCanvas {
public:
    ShapeCanvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    // Later draws go into frame `i` of `count` side by side (one frame: the whole image).
    void setFrame(int i, int count);

    // Signed distances in canvas units: negative inside.
    static float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
    static float box(Vec2 p, Vec2 c, Vec2 half, float round);
    static float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
    static float polygon(Vec2 p, const std::vector<Vec2>& pts);

    enum class Mode { Over, Cut };
    // Paints where `dist` is inside, blending over (or erasing) what is there.
    template <class F> void fill(F dist, const Color& c, Mode m = Mode::Over) {
        float px = 1.f / float(fw_);
        for (int y = 0; y < h_; ++y)
            for (int x = fx_; x < fx_ + fw_; ++x) {
                Vec2 p((float(x - fx_) + 0.5f) / float(fw_), (float(h_ - 1 - y) + 0.5f) / float(h_));
                float a = std::clamp(0.5f - dist(p) / px, 0.f, 1.f);
                if (a > 0) blend(x, y, c, a, m);
            }
    }
    // Per-pixel colour from a function of the position (premultiplication not needed).
    // Large images are painted in bands of rows at once: `colorAt` must only read.
    template <class F> void paint(F colorAt) {
        inBands([&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = fx_; x < fx_ + fw_; ++x) {
                    Vec2 p((float(x - fx_) + 0.5f) / float(fw_), (float(h_ - 1 - y) + 0.5f) / float(h_));
                    Color c = colorAt(p);
                    blend(x, y, c, 1.f, Mode::Over);
                }
        });
    }
    void clear(const Color& c);
    std::shared_ptr<Texture> texture(const std::string& name) const;

    // Smooth value noise, 0..1, tiling every `period` units.
    static float noise(Vec2 p, int period, uint32_t seed);
    // Octaves of noise from `period` up, each twice as fine and half as strong.
    static float fbm(Vec2 p, int period, int octaves, uint32_t seed);

private:
    void blend(int x, int y, const Color& c, float a, Mode m);
    // Runs `rows` over [y0, y1) bands that cover every row, on threads of their own when
    // the frame is large enough to be worth it; returns when all are done.
    void inBands(const std::function<void(int, int)>& rows) const;
    int w_, h_, fx_ = 0, fw_;
    std::vector<Vec4> px_;
};

}  // namespace wc
