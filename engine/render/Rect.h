#pragma once
#include <algorithm>

#include "engine/math/Types.h"

namespace wc {

// An axis-aligned rectangle: position of its minimum corner and its size. In screen
// pixels the origin is the bottom-left corner of the screen, y up; as a uv rectangle
// (0, 0) is the bottom-left of the image.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Left and bottom edges inside, right and top edges outside.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
    static constexpr Rect unit() { return {0, 0, 1, 1}; }
};

}  // namespace wc
