/*
 * Checks the triangles built for partly filled images by measuring them instead of comparing
 * vertices. A table gives each fill's share of the area and its bounds, and area() and bounds()
 * take the same figures from the built list, so the way a shape is cut into triangles does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageFill.h"

namespace wc {
namespace {

// Each three vertices form a triangle. Absolute values keep the winding out of the sum, while
// overlapping triangles count twice and push the share too high.
float area(const std::vector<FillVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 e1 = v[i + 1].pos - v[i].pos, e2 = v[i + 2].pos - v[i].pos;
        a += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    return a;
}

// An empty list would give an inside-out rectangle, so the caller rules that out first.
Rect bounds(const std::vector<FillVertex>& v) {
    Vec2 mn(1e9f), mx(-1e9f);
    for (auto& f : v) {
        mn = glm::min(mn, f.pos);
        mx = glm::max(mx, f.pos);
    }
    return Rect::fromMinMax(mn, mx);
}

struct Case {
    const char* name;
    FillParams fill;
    float areaShare;  // of the whole rectangle
    Rect box;         // the filled part's bounds in the 200x100 rectangle at (-100, -50)
};

// Radial angles follow the rectangle's proportions: the eighth ends at the corner (-100, -50), and
// its triangle has 100 x 50 / 2 = 2500 of 20000, or 0.125. A true 45 degree ray would give half of
// that.
const Case kCases[] = {
    {"horizontal half from the left", {FillMethod::Horizontal, 0, true, 0.5f}, 0.5f, {-100, -50, 100, 100}},
    {"horizontal quarter from the right", {FillMethod::Horizontal, 1, true, 0.25f}, 0.25f, {50, -50, 50, 100}},
    {"vertical half from the bottom", {FillMethod::Vertical, 0, true, 0.5f}, 0.5f, {-100, -50, 200, 50}},
    {"vertical quarter from the top", {FillMethod::Vertical, 1, true, 0.25f}, 0.25f, {-100, 25, 200, 25}},
    {"radial eighth from the bottom, clockwise", {FillMethod::Radial360, 0, true, 0.125f}, 0.125f, {-100, -50, 100, 50}},
    {"radial quarter from the top, clockwise", {FillMethod::Radial360, 2, true, 0.25f}, 0.25f, {0, 0, 100, 50}},
    {"radial quarter from the top, anticlockwise", {FillMethod::Radial360, 2, false, 0.25f}, 0.25f, {-100, 0, 100, 50}},
    {"radial half from the left", {FillMethod::Radial360, 3, true, 0.5f}, 0.5f, {-100, 0, 200, 50}},
    {"radial three quarters from the right", {FillMethod::Radial360, 1, true, 0.75f}, 0.75f, {-100, -50, 200, 100}},
    {"radial full", {FillMethod::Radial360, 0, true, 1.f}, 1.f, {-100, -50, 200, 100}},
};

TEST(ImageFillTest, FilledPartMatchesTheAmountTable) {
    const Rect r{-100, -50, 200, 100};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<FillVertex> v;
        ImageFill::build(r, c.fill, v);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.size() % 3, 0u);
        EXPECT_NEAR(area(v) / (r.w * r.h), c.areaShare, 1e-4f);
        Rect b = bounds(v);
        EXPECT_NEAR(b.x, c.box.x, 1e-3f);
        EXPECT_NEAR(b.y, c.box.y, 1e-3f);
        EXPECT_NEAR(b.w, c.box.w, 1e-3f);
        EXPECT_NEAR(b.h, c.box.h, 1e-3f);
        // Texture coordinates span the whole rectangle, so a partial fill uncovers the picture
        // instead of squeezing it: x = 0 has u = 0.5.
        for (auto& f : v) {
            EXPECT_NEAR(f.uv.x, (f.pos.x - r.x) / r.w, 1e-5f);
            EXPECT_NEAR(f.uv.y, (f.pos.y - r.y) / r.h, 1e-5f);
        }
    }
}

TEST(ImageFillTest, NothingAtZeroAndAmountsOutsideAreClamped) {
    const Rect r{0, 0, 10, 10};
    std::vector<FillVertex> v;
    ImageFill::build(r, {FillMethod::Radial360, 0, true, 0.f}, v);
    EXPECT_TRUE(v.empty());
    ImageFill::build(r, {FillMethod::Horizontal, 0, true, -3.f}, v);
    EXPECT_TRUE(v.empty());
    ImageFill::build(r, {FillMethod::Horizontal, 0, true, 7.f}, v);
    EXPECT_NEAR(area(v), 100, 1e-3f);
}

}  // namespace
}  // namespace wc
