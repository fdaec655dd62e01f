/*
 * Checks where a tween stands and ends when it repeats, swings back, jumps to a time or plays from
 * a given value. The loop types share one table of expected values, and the other tests each work
 * through a single case. Most set the float first, because the tween takes its start from it, then
 * compare values in the middle and at the end.
 */
#include "tests/engine/tween/TweenTestKit.h"

namespace wc::test {
namespace {

// The value halfway through the second loop and after both loops, for a linear tween from 0 to 1.
struct LoopCase {
    LoopType type;
    float atOneAndAHalf;
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, TwoLoopsOfOneSecond) {
    const LoopCase& c = GetParam();
    int steps = 0;
    // The step callback fires at the end of each loop, the last one included, so it counts 1 at
    // 1.5 s and 2 at the end.
    linear(1, 1).setLoops(2, c.type).onStepComplete([&] { ++steps; });
    run(1.5f);
    EXPECT_NEAR(value, c.atOneAndAHalf, 1e-3f);
    EXPECT_EQ(steps, 1);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, 2);
}

// At 1.5 s Restart and Yoyo both read 0.5, and their end values tell them apart. Incremental
// starts its second loop from 1, which gives 1.5 and then 2.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 1.f}, LoopCase{LoopType::Yoyo, 0.5f, 0.f},
                                           LoopCase{LoopType::Incremental, 1.5f, 2.f}));

TEST_F(TweenLoops, YoyoPlaysTheEaseBackwards) {
    // InQuad forward; on the way back the same curve in reverse: at 1.25 s the value is
    // where the forward half was at 0.75 s.
    Tweens::to(get(), set(), 1.f, 1.f).setEase(Ease::InQuad).setLoops(2, LoopType::Yoyo);
    run(1.25f);
    // 0.75 squared is 0.5625.
    EXPECT_NEAR(value, 0.5625f, 1e-3f);
}

TEST_F(TweenLoops, CompletingATwoLoopYoyoEndsAtTheStartValue) {
    value = 3;
    int completed = 0;
    Tween t = linear(5, 0.17f).setLoops(2, LoopType::Yoyo).onComplete([&] { ++completed; });
    run(0.05f);
    // Still in the first loop, heading for 5. Completing jumps over the remaining loops, and an
    // even number of swings ends back at 3.
    t.complete();
    EXPECT_FLOAT_EQ(value, 3.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenLoops, EndlessLoopsRunUntilKilledAndCompleteAtTheEndOfTheCurrentLoop) {
    Tween t = linear(1, 1).setLoops(-1, LoopType::Yoyo);
    run(10.25f);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_NEAR(value, 0.25f, 1e-3f);  // an even loop, going out
    // An endless tween has no total length and reports -1.
    EXPECT_FLOAT_EQ(t.fullDuration(), -1.f);
    run(1.f);  // 11.25 s: an odd loop, coming back
    t.complete();
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenLoops, GotoHalfOfTheFirstSwingStartsAYoyoAtItsMiddle) {
    value = -10;
    Tween t = Tweens::to(get(), set(), 10.f, 0.7f).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
    // Half of 0.7 s is the midpoint of the ease, so the value is halfway from -10 to 10. Passing
    // true keeps the tween playing after the jump.
    t.gotoTime(0.35f, true);
    EXPECT_NEAR(value, 0.f, 1e-4f);
    run(0.35f);
    EXPECT_NEAR(value, 10.f, 1e-2f);
    run(0.7f);
    EXPECT_NEAR(value, -10.f, 1e-2f);
}

TEST_F(TweenLoops, FromPlaysFromTheGivenValueToTheCurrentOne) {
    value = 5;
    int completed = 0;
    // From swaps the ends: the tween runs from 10 down to the current 5, so halfway it reads 7.5.
    Tween t = linear(10, 1).from().onComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(value, 10.f);  // jumps there at once
    run(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoops, RelativeFromStartsAtAnOffsetAndEndsWhereItWas) {
    value = 5;
    // The offset is added to the current value, 5 + 3 = 8, and the tween returns to 5.
    Tween t = linear(3, 1).from(true);
    EXPECT_FLOAT_EQ(value, 8.f);
    t.complete();
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenLoops, RelativeEndIsAnOffsetFromTheStart) {
    value = 5;
    linear(2, 1).setRelative();
    run(1);
    EXPECT_FLOAT_EQ(value, 7.f);
}

}  // namespace
}  // namespace wc::test
