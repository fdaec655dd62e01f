/*
 * Checks the scale factor and canvas size that a scaler derives from the screen size and a
 * reference resolution. One canvas goes through a table of screens, with a frame stepped after
 * each change before results are read. A fixed pixel scale is tried last.
 */
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class CanvasScalerTest : public UITest {};

struct Case {
    const char* name;
    Vec2 screen, reference;
    float match;
    float scale;
    Vec2 canvas;
};

// A match of 0 uses the width ratio and 1 the height ratio. In the first row 720 / 1080 is 2/3,
// and 1280 divided by that gives a canvas height of 1920.
const Case kCases[] = {
    {"phone by width", {720, 1280}, {1080, 2340}, 0, 2.f / 3, {1080, 1920}},
    {"tall phone by width", {1080, 2340}, {1080, 2340}, 0, 1, {1080, 2340}},
    {"by height", {720, 1170}, {1080, 2340}, 1, 0.5f, {1440, 2340}},
    // Half way on a log scale: sqrt(2/3 * 0.5).
    {"half way", {720, 1170}, {1080, 2340}, 0.5f, 0.57735f, {1247.08f, 2026.5f}},
    {"no reference falls back to one", {720, 1280}, {0, 0}, 0, 1, {720, 1280}},
};

TEST_F(CanvasScalerTest, ScaleAndCanvasSizeFollowTheScreen) {
    Canvas* canvas = makeCanvas("Canvas", true);
    auto* scaler = canvas->getComponent<CanvasScaler>();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Application::setScreen(int(c.screen.x), int(c.screen.y), 320);
        scaler->setReferenceResolution(c.reference);
        scaler->setMatchWidthOrHeight(c.match);
        step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.1f);
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.1f);
        // The canvas covers the screen exactly, and its scale is the canvas's world scale.
        Rect world = RectTransform::of(canvas->gameObject())->worldRect();
        EXPECT_NEAR(world.w, c.screen.x, 1e-2f);
        EXPECT_NEAR(world.h, c.screen.y, 1e-2f);
        EXPECT_NEAR(canvas->transform()->lossyScale().y, c.scale, 1e-4f);
    }
    scaler->setUiScaleMode(CanvasScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(2);
    step();
    // The screen is still 720 x 1280 from the last row, so a scale of 2 halves it. The reference
    // no longer counts.
    EXPECT_EQ(canvas->size(), Vec2(360, 640));
}

}  // namespace
}  // namespace wc::test
