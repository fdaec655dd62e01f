/*
 * Checks how anchors, pivot, size delta and anchored position become rectangles on the screen, and
 * how moves made directly on the transform come back as anchored positions. Each test builds its
 * rects under a fresh canvas; the table test uses a scaled one, the others work in pixels on the
 * 720x1280 screen. Anchors are fractions of the parent's rect, and a rect's local origin is its
 * pivot.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

// The empty class gives these tests a suite name of their own on the shared fixture.
class RectTransformTest : public UITest {};

// Where the anchors differ on an axis, the size delta is added to the span between them; where
// they coincide, it is the size itself. The right column is 1920 - 100 = 1820 high and 200 wide,
// and its right edge is at 1080 - 20 = 1060, so x is 860.
struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect expected;  // in canvas units from the canvas's bottom-left corner
};

// The 720x1280 screen fitted by width to 1080x2340: a 1080x1920 canvas at 2/3 pixel per unit.
const Case kCases[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
    {"stretched with an inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 1800, 1080, 120}},
    {"pivot at its corner", {.5f, 0}, {.5f, 0}, {0, 0}, {5, 5}, {60, 40}, {545, 5, 60, 40}},
    {"right column", {1, 0}, {1, 1}, {1, .5f}, {-20, 0}, {200, -100}, {860, 50, 200, 1820}},
};

TEST_F(RectTransformTest, AnchorsAndPivotsOnAScaledCanvas) {
    Canvas* canvas = makeCanvas("Canvas", true);
    ASSERT_NEAR(canvas->scaleFactor(), 2.f / 3.f, 1e-5f);
    EXPECT_NEAR(canvas->size().x, 1080, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 1920, 1e-3f);
    const float s = 2.f / 3.f;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = makeRect(canvas->gameObject(), c.name);
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.pos);
        Rect local = rt->rect();
        EXPECT_NEAR(local.w, c.expected.w, 1e-3f);
        EXPECT_NEAR(local.h, c.expected.h, 1e-3f);
        // Local edges are measured from the pivot: the right column, with pivot x at 1, runs from
        // -200 to 0.
        EXPECT_NEAR(local.xMin(), -c.pivot.x * c.expected.w, 1e-3f);
        EXPECT_NEAR(local.xMax(), (1 - c.pivot.x) * c.expected.w, 1e-3f);
        Rect world = rt->worldRect();
        EXPECT_NEAR(world.x, c.expected.x * s, 1e-2f);
        EXPECT_NEAR(world.y, c.expected.y * s, 1e-2f);
        EXPECT_NEAR(world.w, c.expected.w * s, 1e-2f);
        EXPECT_NEAR(world.h, c.expected.h * s, 1e-2f);
        EXPECT_NEAR(rt->anchoredPosition().x, c.pos.x, 1e-4f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.pos.y, 1e-4f);
    }
}

TEST_F(RectTransformTest, WorldCornersRunFromBottomLeftClockwiseAndFollowScale) {
    Canvas* canvas = makeCanvas();
    RectTransform* rt = makeRect(canvas->gameObject(), "Box", {0, 0}, {100, 50});
    rt->transform()->setLocalScale({2, 2, 1});
    auto c = rt->worldCorners();
    // The 100x50 box doubles to 200x100 around its pivot at (360, 640), giving 260..460 by
    // 590..690.
    EXPECT_EQ(Vec2(c[0]), Vec2(260, 590));
    EXPECT_EQ(Vec2(c[1]), Vec2(260, 690));
    EXPECT_EQ(Vec2(c[2]), Vec2(460, 690));
    EXPECT_EQ(Vec2(c[3]), Vec2(460, 590));
}

TEST_F(RectTransformTest, SetWidthKeepsHeightOverStretchedAnchors) {
    Canvas* canvas = makeCanvas();
    RectTransform* rt = makeRect(canvas->gameObject(), "Fill", {0, 0}, {0, 30});
    rt->setAnchors({0, 0.5f}, {1, 0.5f});
    // Changing the anchors leaves the size delta at 0, so the rect takes the full 720. Setting a
    // width of 250 then needs a delta of -470.
    ASSERT_FLOAT_EQ(rt->rect().w, 720);
    rt->setWidth(250);
    EXPECT_FLOAT_EQ(rt->rect().w, 250);
    EXPECT_FLOAT_EQ(rt->rect().h, 30);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 250 - 720);
    rt->setHeight(10);
    EXPECT_FLOAT_EQ(rt->rect().w, 250);
    EXPECT_FLOAT_EQ(rt->rect().h, 10);
}

TEST_F(RectTransformTest, TransformMovesShowInTheAnchoredPositionAndSurviveAResize) {
    Canvas* canvas = makeCanvas();
    RectTransform* rt = makeRect(canvas->gameObject(), "Corner", {0, 0}, {100, 100});
    rt->setAnchors({1, 1}, {1, 1});
    rt->setPivot({1, 1});
    rt->transform()->setPosition({700, 1260, 0});  // 20 pixels in from the top-right corner
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, -20));
    Application::setScreen(1080, 1920, 320);
    step();
    // The distance to the anchored corner is what stays fixed: 1080 - 20 = 1060 and 1920 - 20 =
    // 1900.
    EXPECT_EQ(Vec2(rt->transform()->position()), Vec2(1060, 1900));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, -20));
}

TEST_F(RectTransformTest, LocalPositionIsThePivotInTheParentRect) {
    Canvas* canvas = makeCanvas();
    RectTransform* panel = makeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    RectTransform* icon = makeRect(panel->gameObject(), "Icon", {15, 0}, {20, 20});
    icon->setAnchors({0, 0.5f}, {0, 0.5f});
    // The panel's left edge is at -200 from its pivot, and the icon sits 15 to the right of that
    // edge.
    EXPECT_EQ(icon->transform()->localPosition(), Vec3(-185, 0, 0));
    Vec3 lp = icon->transform()->localPosition();
    lp.x = 10;
    icon->transform()->setLocalPosition(lp);
    // The anchored position is measured from the same edge: 10 + 200 = 210.
    EXPECT_EQ(icon->anchoredPosition(), Vec2(210, 0));
    // Resizing the parent keeps the child at its anchored place.
    panel->setWidth(600);
    EXPECT_EQ(icon->transform()->localPosition().x, -300 + 210);
}

TEST_F(RectTransformTest, ClonesStayWhereTheOriginalIsOrWhereTheyArePut) {
    Canvas* canvas = makeCanvas();
    RectTransform* rt = makeRect(canvas->gameObject(), "Coin", {30, 40}, {10, 10});
    rt->transform()->setPosition({100, 100, 0});  // moved by something else, not read back yet
    GameObject* copy = instantiate(*rt->gameObject(), canvas->transform());
    EXPECT_EQ(Vec2(copy->transform()->position()), Vec2(100, 100));
    // The clone takes the place the original has now, not its earlier anchored position (30, 40).
    // From the centre anchor that is (-260, -540).
    EXPECT_EQ(copy->getComponent<RectTransform>()->anchoredPosition(), Vec2(100 - 360, 100 - 640));
    Vec3 at(200, 300, 0);
    GameObject* placed = instantiate(*rt->gameObject(), at, Quat(1, 0, 0, 0), canvas->transform());
    // The given position is in world space, so the parent does not shift it.
    EXPECT_EQ(Vec2(placed->transform()->position()), Vec2(200, 300));
}

}  // namespace
}  // namespace wc::test
