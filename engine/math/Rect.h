#pragma once
#include <algorithm>
#include <array>

#include "engine/math/Types.h"

namespace wc {

// An axis-aligned rectangle: position of its minimum corner and its size. In screen
// pixels the origin is the bottom-left corner of the screen, y up.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    static Rect fromMinMax(const Vec2& mn, const Vec2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

    float xMin() const { return std::min(x, x + w); }
    float yMin() const { return std::min(y, y + h); }
    float xMax() const { return std::max(x, x + w); }
    float yMax() const { return std::max(y, y + h); }
    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {w, h}; }
    Vec2 min() const { return {xMin(), yMin()}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool empty() const { return w <= 0 || h <= 0; }

    // Left and bottom edges inside, right and top edges outside.
    bool contains(const Vec2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // True when the two share some area (touching edges do not count).
    bool overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The common part; size 0 when they do not meet.
    Rect intersect(const Rect& o) const {
        float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
    static constexpr Rect unit() { return {0, 0, 1, 1}; }
};

// The four corners of a rectangle in the plane z = 0 of a local space, carried to world
// space by `localToWorld`: bottom-left, top-left, top-right, bottom-right.
inline std::array<Vec3, 4> worldCorners(const Rect& r, const Mat4& localToWorld) {
    const Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Vec3(localToWorld * Vec4(c[i].x, c[i].y, 0.f, 1.f));
    return out;
}

}  // namespace wc
