/*
 * Tests whether the pointer lies over a UI rectangle, with points on and just beside each edge.
 * Pointer events go through the real input queue, and the rectangle must be set before the first
 * probe.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/util/RectTransformExtensions.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

class RectTransformExtensionsTest : public GameCoreTest {
protected:
    bool hitsAt(const wc::Vec2& p) {
        // The fed event counts once beginFrame has run. Releasing afterwards gives each probe a
        // fresh press.
        wc::Input::feedPointer(wc::PointerEventType::Down, 0, p);
        wc::Input::beginFrame();
        bool hit = RectTransformExtensions::hitsMouse(rect);
        wc::Input::feedPointer(wc::PointerEventType::Up, 0, p);
        wc::Input::beginFrame();
        return hit;
    }
    wc::RectTransform* rect = nullptr;
};

TEST_F(RectTransformExtensionsTest, LeftAndBottomEdgesInsideRightAndTopOutside) {
    wc::GameObject* go = wc::GameObject::create("Button");
    rect = wc::RectTransform::of(go);
    // A pivot of (0, 0) makes the position the lower left corner, so the rectangle covers x from
    // 10 up to 110 and y from 20 up to 70, upper ends excluded.
    rect->setPivot({0, 0});
    rect->setSizeDelta({100, 50});
    go->transform()->setPosition({10, 20, 3});
    ASSERT_EQ(rect->worldCorners()[0], wc::Vec3(10, 20, 3));
    struct Case {
        wc::Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true},  {{60, 45}, true},   {{109.9f, 69.9f}, true}, {{110, 45}, false},
                 {{60, 70}, false}, {{9.9f, 45}, false}, {{60, 19.9f}, false}};
    for (const Case& c : cases) EXPECT_EQ(hitsAt(c.p), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_FALSE(RectTransformExtensions::hitsMouse(nullptr));
    EXPECT_EQ(RectTransformExtensions::getWorldRect(rect), rect);
}

}  // namespace game::test
