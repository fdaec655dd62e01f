/*
 * Checks what interface components send to the 2D batch: draw order, colours, textures and vertex
 * positions. Tests build a small object tree under one canvas, call the fixture's draw, and read
 * the queued vertices and commands straight from Batch2D. Button tint is read from the image and
 * text measures are compared with the font. Several tests change the tree and draw again, to show
 * that the change reaches the next draw.
 */
#include "engine/core/Engine.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

// What the interface queues on the 2D batch, read before the render system clears it.
class DrawTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = makeCanvas();
    }
    // Clears first, so the batch holds one pass and vertex counts do not add up when a test draws
    // several times.
    void draw() {
        Batch2D::clear();
        UIRenderer::draw();
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawTest, SiblingOrderIsDrawOrderAndOverridingCanvasesSortByOrder) {
    Image* back = makeImage(canvas->gameObject(), "Back");
    Image* front = makeImage(canvas->gameObject(), "Front");
    back->setColor({1, 0, 0, 1});
    front->setColor({0, 1, 0, 1});
    RectTransform* over = makeRect(canvas->gameObject(), "Over");
    auto* c = over->gameObject()->addComponent<Canvas>();
    c->setOverrideSorting(true);
    c->setSortingOrder(2);
    over->gameObject()->addComponent<Image>()->setColor({0, 0, 1, 1});
    // First sibling last: drawn on top of the others in its canvas.
    front->transform()->setSiblingIndex(0);
    draw();
    auto cmds = Batch2D::sortedCommands();
    // Three images of six vertices each.
    ASSERT_EQ(Batch2D::vertices().size(), 18u);
    std::vector<Color> order;
    for (auto& cmd : cmds)
        for (int v = cmd.firstVertex; v < cmd.firstVertex + cmd.vertexCount; v += 6) order.push_back(Batch2D::vertices()[v].color);
    // Front was moved to the first place, so green comes before red. Blue is last because its own
    // canvas sorts at order 2.
    EXPECT_EQ(order, (std::vector<Color>{{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(cmds.back().order, 2);
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    RectTransform* panel = makeRect(canvas->gameObject(), "Panel");
    panel->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    RectTransform* inner = makeRect(panel->gameObject(), "Inner");
    auto* innerGroup = inner->gameObject()->addComponent<CanvasGroup>();
    innerGroup->setAlpha(0.5f);
    Image* img = makeImage(inner->gameObject(), "Image");
    img->setColor({1, 1, 1, 0.8f});
    draw();
    // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Batch2D::vertices()[0].color.a, 0.8f * 0.25f);
    // From here the inner group cuts off the panel, and just its own 0.5 remains.
    innerGroup->setIgnoreParentGroups(true);
    draw();
    EXPECT_FLOAT_EQ(Batch2D::vertices()[0].color.a, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectOn(img->gameObject()).alpha, 0.5f);
    // A disabled group counts neither with its alpha nor with its ignore flag, so the panel's 0.5
    // applies again. The result is the same number as before, but from the other group.
    innerGroup->setEnabled(false);
    draw();
    EXPECT_FLOAT_EQ(Batch2D::vertices()[0].color.a, 0.8f * 0.5f);
    // Hidden objects and disabled graphics draw nothing.
    img->setEnabled(false);
    draw();
    EXPECT_TRUE(Batch2D::vertices().empty());
}

TEST_F(DrawTest, GraphicsAddedOrRemovedLaterDrawAtTheNextFrame) {
    Image* img = makeImage(canvas->gameObject(), "Icon");
    draw();
    ASSERT_EQ(Batch2D::vertices().size(), 6u);
    GameObject* go = img->gameObject();
    // Removed at once so that the same object can carry a Text as its graphic in the next draw.
    Engine::destroyImmediate(img);
    auto* text = go->addComponent<Text>();
    text->setText("A");
    draw();
    ASSERT_FALSE(Batch2D::commands().empty());
    // The font atlas as texture shows that the glyphs are drawn and not the old image.
    EXPECT_EQ(Batch2D::commands().front().texture, Font::defaultFont()->atlas());
    go->removeComponent(text);  // deferred, but drawn no more
    draw();
    EXPECT_TRUE(Batch2D::vertices().empty());
    // A child moved under another parent draws under it.
    RectTransform* other = makeRect(canvas->gameObject(), "Other", {200, 0});
    Image* moved = makeImage(canvas->gameObject(), "Moved");
    moved->transform()->setParent(other->transform(), false);
    draw();
    // 360 is the middle of the canvas, 200 the new parent's offset and 50 half the image's width.
    // Under its old parent the left edge would be at 310.
    EXPECT_EQ(Batch2D::vertices()[0].pos.x, 360 + 200 - 50);
}

TEST_F(DrawTest, ButtonTintFollowsThePointerAndCanBeSwitchedOff) {
    makeEventSystem();
    Image* img = makeImage(canvas->gameObject(), "Button");
    auto* b = img->gameObject()->addComponent<Button>();
    // Shown in its state from the start, not faded in from another.
    EXPECT_EQ(img->tint(), b->colors().normalColor);
    ColorBlock colors;
    // With no fade the tint changes in one go, so the checks after press and release need not wait
    // for a transition.
    colors.fadeDuration = 0;
    b->setColors(colors);
    step();
    EXPECT_EQ(img->tint(), colors.normalColor);
    // The centre of the screen, where the button lies.
    press({360, 640});
    EXPECT_EQ(img->tint(), colors.pressedColor);
    release({360, 640});
    EXPECT_EQ(img->tint(), colors.normalColor);
    b->setInteractable(false);
    step();
    EXPECT_EQ(img->tint(), colors.disabledColor);
    b->setTransition(SelectableTransition::None);
    // Switching the transition off must also remove the disabled tint that was showing, without
    // waiting for a frame.
    EXPECT_EQ(img->tint(), Color::white());
    // A canvas group that is not interactable disables the button below it.
    b->setInteractable(true);
    canvas->gameObject()->addComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_FALSE(b->isInteractable());
}

TEST_F(DrawTest, TextMeasuresWithTheFontAndAlignsInItsRect) {
    RectTransform* rt = makeRect(canvas->gameObject(), "Label", {0, 0}, {400, 100});
    auto* text = rt->gameObject()->addComponent<Text>();
    text->setText("Level 12");
    text->setFontSize(40);
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(text->preferredWidth(), font->measure("Level 12", 40));
    text->setText("Level 12\nA longer second line");
    // The widest line sets the preferred width, and the line count sets the height.
    EXPECT_FLOAT_EQ(text->preferredWidth(), font->measure("A longer second line", 40));
    EXPECT_FLOAT_EQ(text->preferredHeight(), font->lineHeight(40) * 2);

    text->setText("Hi");
    // One alignment and where its glyphs should lie. A negative bottom means that the vertical
    // middle is compared instead.
    struct Row {
        TextAnchor anchor;
        float left, bottom;  // where the glyphs' box must start, within 10 px
    };
    Rect world = rt->worldRect();  // 160..560 x 590..690
    const float w = font->measure("Hi", 40);
    // The letters of "Hi" stand on the baseline, so their lowest point is the baseline itself: the
    // top edge less the ascent, or the bottom edge plus the descent. The font's descent is
    // negative, hence the sign change.
    const Row rows[] = {{TextAnchor::UpperLeft, world.x, world.yMax() - font->ascent(40)},
                        {TextAnchor::MiddleCenter, world.center().x - w / 2, -1},
                        {TextAnchor::LowerRight, world.xMax() - w, world.y + (-font->descent(40))}};
    for (auto& r : rows) {
        text->setAlignment(r.anchor);
        draw();
        ASSERT_FALSE(Batch2D::vertices().empty());
        // Collects the box around the glyph vertices. The seeds lie far outside the screen, so the
        // first vertex replaces them.
        float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto& v : Batch2D::vertices()) {
            minX = std::min(minX, v.pos.x);
            minY = std::min(minY, v.pos.y);
            maxY = std::max(maxY, v.pos.y);
        }
        // Glyph quads need not start exactly at the text's origin, so a margin of 10 px is
        // allowed. That is still far less than the distance between the alignments in a rect 400
        // wide.
        EXPECT_NEAR(minX, r.left, 10);
        if (r.bottom >= 0) EXPECT_NEAR(minY, r.bottom, 10);
        else EXPECT_NEAR((minY + maxY) / 2, world.center().y, 12);
        EXPECT_EQ(Batch2D::commands().front().texture, font->atlas());
    }
}

}  // namespace
}  // namespace wc::test
