/*
 * Checks the attention pulse that AttractAnimation puts on a button, by stepping game time and
 * reading the object's x scale. Each test builds one button through make(), advances the clock
 * with seconds(), then compares the scale with the point the pulse should have reached. Times
 * within a test add up, since they run from the same activation.
 */
#include "engine/ui/Button.h"
#include "game/hud/AttractAnimation.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class AttractAnimationTest : public ServicesGameTest {
protected:
    AttractAnimation* make(int numCycles) {
        wc::GameObject* canvas = makeUI();
        wc::GameObject* go = makeImage(canvas, "Btn", {0, 0}, {200, 80})->gameObject();
        // The object stays inactive until numCycles is set, so the animation starts with the
        // test's value and not its default.
        go->setActive(false);
        go->addComponent<wc::Button>();
        auto* a = go->addComponent<AttractAnimation>();
        a->numCycles = numCycles;
        go->setActive(true);
        return a;
    }
    float scale(const AttractAnimation* a) const { return a->transform()->localScale().x; }
};

TEST_F(AttractAnimationTest, WaitsTheDelayThenPulsesUpToTheFactor) {
    AttractAnimation* a = make(-1);
    seconds(1.9f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(scale(a), 1);
    // The first growth ends 0.5 s after the delay: 1.3 times the size.
    seconds(0.6f);
    EXPECT_NEAR(scale(a), 1.3f, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(scale(a), 1.f, 0.01f);
}

TEST_F(AttractAnimationTest, OneCyclePulsesRestsAndEndsAtItsStartScale) {
    AttractAnimation* a = make(1);
    seconds(2 + 2 + 3 + 1);
    EXPECT_FLOAT_EQ(scale(a), 1);
    // Nothing more happens after the cycle.
    seconds(2.6f);
    EXPECT_FLOAT_EQ(scale(a), 1);
}

TEST_F(AttractAnimationTest, AClickStopsThePulseAtTheElementsScale) {
    AttractAnimation* a = make(-1);
    // 2.25 s is 0.25 s into the first growth, which runs from 2 s to 2.5 s, so the scale is
    // clearly between 1 and 1.3.
    seconds(2.25f);
    EXPECT_GT(scale(a), 1.05f);
    tap({360, 640});
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(scale(a), 1.f, 0.001f);
    seconds(6);
    EXPECT_NEAR(scale(a), 1.f, 0.001f);
}

TEST_F(AttractAnimationTest, StartingAgainBeginsWithTheDelay) {
    AttractAnimation* a = make(-1);
    seconds(2.25f);
    a->startAnimation();
    EXPECT_NEAR(scale(a), 1.f, 0.001f);
    // 1.5 s is shorter than the new 2 s delay. Without the restart the clock would stand at 3.75
    // s, well past the first delay.
    seconds(1.5f);
    EXPECT_NEAR(scale(a), 1.f, 0.001f);
    EXPECT_TRUE(a->isPlaying());
}

}  // namespace
}  // namespace game::test
