#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class LayoutGroupTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = makeCanvas();
    }
    // A 500x200 bar at the canvas centre (its rect runs -250..250 x -100..100) with
    // children of the given widths, 40 high.
    template <class G> G* bar(std::initializer_list<float> widths) {
        RectTransform* rt = makeRect(canvas->gameObject(), "Bar", {0, 0}, {500, 200});
        for (float w : widths) makeRect(rt->gameObject(), "Child" + std::to_string(kids.size()), {0, 0}, {w, 40});
        for (int i = 0; i < rt->gameObject()->childCount(); ++i) kids.push_back(RectTransform::of(rt->gameObject()->child(i)));
        return rt->gameObject()->addComponent<G>();
    }
    // Left and top edge of a child in the bar's space.
    Vec2 leftTop(int i) const {
        Rect r = kids[size_t(i)]->rect();
        Vec3 p = kids[size_t(i)]->transform()->localPosition();
        return {p.x + r.xMin(), p.y + r.yMax()};
    }
    Canvas* canvas = nullptr;
    std::vector<RectTransform*> kids;
};

struct Case {
    const char* name;
    TextAnchor alignment;
    bool expand;
    std::vector<Vec2> leftTops;
};

TEST_F(LayoutGroupTest, HorizontalPositionsFollowPaddingSpacingAndAlignment) {
    // Padding left 10, right 20, top 5, bottom 15: inner width 470, height 180.
    // Children 100 and 60 wide, spacing 8: 168 of 470 used, 302 left over.
    const Case cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, {{-240, 95}, {-132, 95}}},
        {"middle center", TextAnchor::MiddleCenter, false, {{-89, 25}, {19, 25}}},
        {"lower right", TextAnchor::LowerRight, false, {{62, -45}, {170, -45}}},
        // Expanded: each cell grows by 151 (cells of 251 and 211), each child placed in its own.
        {"expanded, upper left", TextAnchor::UpperLeft, true, {{-240, 95}, {19, 95}}},
        {"expanded, upper center", TextAnchor::UpperCenter, true, {{-164.5f, 95}, {94.5f, 95}}},
    };
    auto* group = bar<HorizontalLayoutGroup>({100, 60});
    group->setPadding({10, 20, 5, 15});
    group->setSpacing(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->setChildAlignment(c.alignment);
        group->setChildForceExpand(c.expand, false);
        group->rebuild();
        for (size_t i = 0; i < c.leftTops.size(); ++i) {
            EXPECT_NEAR(leftTop(int(i)).x, c.leftTops[i].x, 1e-3f);
            EXPECT_NEAR(leftTop(int(i)).y, c.leftTops[i].y, 1e-3f);
        }
    }
}

TEST_F(LayoutGroupTest, VerticalStacksDownAndControlsSizesWhenAsked) {
    auto* group = bar<VerticalLayoutGroup>({100, 60});
    group->setPadding({10, 10, 20, 0});
    group->setSpacing(5);
    group->setChildForceExpand(false, false);
    group->rebuild();
    EXPECT_EQ(leftTop(0), Vec2(-240, 80));
    EXPECT_EQ(leftTop(1), Vec2(-240, 35));
    // Controlling the width with force-expand stretches the children over the inner width.
    group->setChildControlSize(true, false);
    group->setChildForceExpand(true, false);
    group->rebuild();
    EXPECT_FLOAT_EQ(kids[0]->rect().w, 480);
    EXPECT_FLOAT_EQ(kids[1]->rect().w, 480);
    EXPECT_FLOAT_EQ(kids[1]->rect().h, 40);
}

TEST_F(LayoutGroupTest, ControlledTextTakesItsPreferredWidth) {
    auto* group = bar<HorizontalLayoutGroup>({});
    RectTransform* label = makeRect(group->gameObject(), "Label", {0, 0}, {10, 40});
    auto* text = label->gameObject()->addComponent<Text>();
    text->setText("1000");
    text->setFontSize(30);
    RectTransform* icon = makeRect(group->gameObject(), "Icon", {0, 0}, {40, 40});
    group->setChildControlSize(true, false);
    group->setChildForceExpand(false, false);
    group->rebuild();
    EXPECT_FLOAT_EQ(label->rect().w, text->preferredWidth());
    EXPECT_NEAR(icon->transform()->localPosition().x + icon->rect().xMin(), -250 + text->preferredWidth(), 1e-3f);
}

TEST_F(LayoutGroupTest, RebuildsWhenInputsChangeAndLeavesTweenedChildrenAlone) {
    auto* group = bar<HorizontalLayoutGroup>({100, 100, 100});
    group->setChildForceExpand(false, false);
    group->setSpacing(10);
    step();
    EXPECT_FLOAT_EQ(leftTop(2).x, -250 + 220);
    // A child moved by something else keeps its place while nothing changes.
    kids[0]->transform()->setLocalPosition({0, -300, 0});
    step(3);
    EXPECT_EQ(kids[0]->transform()->localPosition().y, -300);
    // Hiding a child closes the gap at the next frame.
    kids[1]->gameObject()->setActive(false);
    step();
    EXPECT_FLOAT_EQ(leftTop(2).x, -250 + 110);
    EXPECT_FLOAT_EQ(leftTop(0).y, 100);
    // A switched-off group leaves its children where they are; rebuild still lays out.
    group->setEnabled(false);
    kids[1]->gameObject()->setActive(true);
    step();
    EXPECT_FLOAT_EQ(leftTop(2).x, -250 + 110);
    LayoutGroup::rebuildImmediate(RectTransform::of(group->gameObject()));
    EXPECT_FLOAT_EQ(leftTop(2).x, -250 + 110);
    group->rebuild();
    EXPECT_FLOAT_EQ(leftTop(2).x, -250 + 220);
}

}  // namespace
}  // namespace wc::test
