/*
 * Makes the triangles for the visible part of a partly filled rectangle. build picks the shape:
 * straight fills and a complete radial fill become one quad, and a partial radial fill becomes a
 * fan around the centre. Shapes are laid out in the unit square, and the same coordinates serve as
 * texture coordinates, so the sprite is cut off rather than squeezed. Vertices are appended to the
 * output, which isn't cleared.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace wc {

namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 squareEdge(float degrees) {
    float a = degrees * kPi / 180.f;
    Vec2 d(std::cos(a), std::sin(a));
    // Scales the direction until its longer component is 0.5: 0 degrees gives (1, 0.5) and 45
    // degrees gives (1, 1).
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}
}  // namespace

void ImageFill::quad(const Rect& r, const Vec2& uvMin, const Vec2& uvMax, std::vector<FillVertex>& out) {
    auto at = [&](float u, float v) { return FillVertex{r.position() + r.size() * Vec2(u, v), {u, v}}; };
    FillVertex bl = at(uvMin.x, uvMin.y), tl = at(uvMin.x, uvMax.y), tr = at(uvMax.x, uvMax.y), br = at(uvMax.x, uvMin.y);
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

void ImageFill::build(const Rect& r, const FillParams& fill, std::vector<FillVertex>& out) {
    float a = std::clamp(fill.amount, 0.f, 1.f);
    if (a <= 0) return;
    switch (fill.method) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the far side: an amount of 0.25 shows u from 0.75 to 1.
            if (fill.origin == 1) quad(r, {1 - a, 0}, {1, 1}, out);
            else quad(r, {0, 0}, {a, 1}, out);
            return;
        case FillMethod::Vertical:
            if (fill.origin == 1) quad(r, {0, 1 - a}, {1, 1}, out);
            else quad(r, {0, 0}, {1, a}, out);
            return;
        case FillMethod::Radial360:
            if (a >= 1) quad(r, {0, 0}, {1, 1}, out);
            else radial(r, fill, out);
            return;
    }
}

void ImageFill::radial(const Rect& r, const FillParams& fill, std::vector<FillVertex>& out) {
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(fill.origin, 0, 3)];
    float dir = fill.clockwise ? -1.f : 1.f;  // y is up: clockwise turns to smaller angles
    float sweep = std::clamp(fill.amount, 0.f, 1.f) * 360.f;

    // The outline: the start edge point, the square's corners passed on the way, the end.
    std::vector<float> offsets{0};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Adding 720 keeps the fmod argument positive, so offsets land in 0 to 360 in either
        // direction.
        float off = std::fmod((corner - start) * dir + 720.f, 360.f);
        // Strict limits leave out corners that coincide with either end, which would add empty
        // triangles.
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    // Corners were visited by angle, not in sweep order. Half a clockwise fill from the bottom
    // collects 135 then 45, and becomes 0, 45, 135, 180: three triangles by way of the bottom left
    // and top left corners.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    auto vertex = [&](const Vec2& uv) { return FillVertex{r.position() + r.size() * uv, uv}; };
    FillVertex centre = vertex(Vec2(0.5f));
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertex(squareEdge(start + dir * offsets[i])));
        out.push_back(vertex(squareEdge(start + dir * offsets[i + 1])));
    }
}

}  // namespace wc
