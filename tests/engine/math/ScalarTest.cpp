/*
 * Checks the scalar math helpers against values worked out by hand, mostly at the places where
 * similar functions disagree: zero, halves, negative input, range ends and factors outside 0 to 1.
 * One table drives a parameterized test, with each row holding a call and its expected result.
 * Separate tests cover the tolerance of approximately and the behaviour of smoothDamp over many
 * steps, which a single call cannot show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/MathUtil.h"

namespace wc {
namespace {

struct ScalarCase {
    std::string what;
    // Takes no arguments, so functions with different signatures fit into one table, integer
    // results being converted to float. A row can also run several statements, as the one that
    // calls smoothDamp and then returns the velocity it wrote back.
    std::function<float()> f;
    float expected;
};

class ScalarTable : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarTable, GivesTheWorkedValue) {
    const ScalarCase& c = GetParam();
    // The tolerance is absolute, and small enough to tell apart results such as 180 and -180 or 0
    // and 360.
    EXPECT_NEAR(c.f(), c.expected, 1e-5f) << c.what;
}

// mod keeps the sign of its first argument, so mod(-7, 3) is -1, while repeat wraps into the range
// and repeat(-1, 3) is 2. deltaAngle takes the short way and gives 180, not -180, for a half turn.
// lerpAngle does not wrap its result: from 350 to 10 is +20, and half of that gives 360.
// inverseLerp also runs backwards: (12 - 20) / (10 - 20) = 0.8. A negative step makes moveTowards
// go away from the target. The longer smoothDamp call takes the speed limit before dt.
const ScalarCase kScalars[] = {
    {"clamp01(-0.5)", [] { return clamp01(-0.5f); }, 0},
    {"clamp01(0.3)", [] { return clamp01(0.3f); }, 0.3f},
    {"clamp01(1.7)", [] { return clamp01(1.7f); }, 1},
    {"sign(0)", [] { return sign(0.f); }, 1},
    {"sign(-0)", [] { return sign(-0.f); }, 1},
    {"sign(-2)", [] { return sign(-2.f); }, -1},
    {"sign(int 0)", [] { return float(sign(0)); }, 1},
    {"sign(int -3)", [] { return float(sign(-3)); }, -1},
    {"roundHalfEven(0.5)", [] { return roundHalfEven(0.5f); }, 0},
    {"roundHalfEven(1.5)", [] { return roundHalfEven(1.5f); }, 2},
    {"roundHalfEven(2.5)", [] { return roundHalfEven(2.5f); }, 2},
    {"roundHalfEven(-1.5)", [] { return roundHalfEven(-1.5f); }, -2},
    {"roundHalfEven(-2.5)", [] { return roundHalfEven(-2.5f); }, -2},
    {"roundHalfEven(2.4)", [] { return roundHalfEven(2.4f); }, 2},
    {"roundHalfEven(-2.6)", [] { return roundHalfEven(-2.6f); }, -3},
    {"roundToInt(3.5)", [] { return float(roundToInt(3.5f)); }, 4},
    {"mod(7, 3)", [] { return mod(7, 3); }, 1},
    {"mod(-7, 3)", [] { return mod(-7, 3); }, -1},
    {"mod(7, -3)", [] { return mod(7, -3); }, 1},
    {"mod(-7.5, 2)", [] { return mod(-7.5f, 2); }, -1.5f},
    {"mod(5, 0)", [] { return mod(5, 0); }, 0},
    {"repeat(5, 3)", [] { return repeat(5, 3); }, 2},
    {"repeat(-1, 3)", [] { return repeat(-1, 3); }, 2},
    {"repeat(3, 3)", [] { return repeat(3, 3); }, 0},
    {"repeat(-0.5, 2)", [] { return repeat(-0.5f, 2); }, 1.5f},
    {"pingPong(1, 2)", [] { return pingPong(1, 2); }, 1},
    {"pingPong(2, 2)", [] { return pingPong(2, 2); }, 2},
    {"pingPong(3, 2)", [] { return pingPong(3, 2); }, 1},
    {"pingPong(4, 2)", [] { return pingPong(4, 2); }, 0},
    {"pingPong(-1, 2)", [] { return pingPong(-1, 2); }, 1},
    {"deltaAngle(10, 350)", [] { return deltaAngle(10, 350); }, -20},
    {"deltaAngle(350, 10)", [] { return deltaAngle(350, 10); }, 20},
    {"deltaAngle(0, 180)", [] { return deltaAngle(0, 180); }, 180},
    {"deltaAngle(0, -180)", [] { return deltaAngle(0, -180); }, 180},
    {"deltaAngle(0, 540)", [] { return deltaAngle(0, 540); }, 180},
    {"deltaAngle(-720, 30)", [] { return deltaAngle(-720, 30); }, 30},
    {"lerpAngle(350, 10, 0.5)", [] { return lerpAngle(350, 10, 0.5f); }, 360},
    {"lerpAngle(10, 350, 0.5)", [] { return lerpAngle(10, 350, 0.5f); }, 0},
    {"lerpAngle(0, 90, 2)", [] { return lerpAngle(0, 90, 2); }, 90},
    {"inverseLerp(10, 20, 15)", [] { return inverseLerp(10, 20, 15); }, 0.5f},
    {"inverseLerp(10, 20, 25)", [] { return inverseLerp(10, 20, 25); }, 1},
    {"inverseLerp(20, 10, 12)", [] { return inverseLerp(20, 10, 12); }, 0.8f},
    {"inverseLerp(5, 5, 5)", [] { return inverseLerp(5, 5, 5); }, 0},
    {"lerp(0, 10, 0.3)", [] { return lerp(0.f, 10.f, 0.3f); }, 3},
    {"lerp(0, 10, 1.5)", [] { return lerp(0.f, 10.f, 1.5f); }, 10},
    {"lerp(0, 10, -1)", [] { return lerp(0.f, 10.f, -1.f); }, 0},
    {"lerpUnclamped(0, 10, 1.5)", [] { return lerpUnclamped(0.f, 10.f, 1.5f); }, 15},
    {"lerpUnclamped(0, 10, -1)", [] { return lerpUnclamped(0.f, 10.f, -1.f); }, -10},
    {"moveTowards(0, 10, 3)", [] { return moveTowards(0.f, 10.f, 3.f); }, 3},
    {"moveTowards(0, 10, 20)", [] { return moveTowards(0.f, 10.f, 20.f); }, 10},
    {"moveTowards(5, -5, 2)", [] { return moveTowards(5.f, -5.f, 2.f); }, 3},
    {"moveTowards(0, 10, -2)", [] { return moveTowards(0.f, 10.f, -2.f); }, -2},
    // One step of the damped spring: current 0, target 10, smooth time 1, dt 0.1.
    {"smoothDamp position", [] { float v = 0; return smoothDamp(0.f, 10.f, v, 1.f, 0.1f); }, 0.1726341f},
    {"smoothDamp velocity", [] { float v = 0; smoothDamp(0.f, 10.f, v, 1.f, 0.1f); return v; }, 3.2757886f},
    {"smoothDamp capped at speed 2", [] { float v = 0; return smoothDamp(0.f, 10.f, v, 1.f, 2.f, 0.1f); }, 0.0345268f},
    {"smoothDamp dt 0 keeps", [] { float v = 5; return smoothDamp(3.f, 10.f, v, 1.f, 0.f); }, 3},
};

// Registers the rows with the test above; a row added to the table is picked up without further
// changes.
INSTANTIATE_TEST_SUITE_P(Math, ScalarTable, ::testing::ValuesIn(kScalars));

TEST(Scalar, Approximately) {
    EXPECT_TRUE(approximately(1.f, 1.0000001f));
    EXPECT_TRUE(approximately(0.f, 0.f));
    // The tolerance grows with the values: 0.5 at a million is a share of 5e-7 and passes, while
    // 0.00001 at 1 is a share of 1e-5 and fails.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1.f, 1.00001f));
    // Next to zero there is hardly any tolerance, so even a tiny value differs from 0.
    EXPECT_FALSE(approximately(0.f, 1e-30f));
}

TEST(Scalar, SmoothDampSettlesWithoutOvershoot) {
    float c = 0, v = 0, highest = 0;
    // 600 steps of 1/60 s make 10 s, or 20 smooth times of 0.5 s, long enough to settle. The
    // velocity has to be carried from step to step, as smoothDamp reads and updates it.
    for (int i = 0; i < 600; ++i) {
        c = smoothDamp(c, 10.f, v, 0.5f, 1.f / 60.f);
        highest = std::max(highest, c);
    }
    EXPECT_NEAR(c, 10.f, 1e-4f);
    // The peak is compared without slack, so going past the target by even one rounding step
    // fails.
    EXPECT_LE(highest, 10.f);
    // About 60% of the way after one smooth time.
    c = 0, v = 0;
    // 30 steps of 1/60 s are exactly one smooth time. The velocity was reset along with the
    // position, since any speed left over would change the curve.
    for (int i = 0; i < 30; ++i) c = smoothDamp(c, 10.f, v, 0.5f, 1.f / 60.f);
    EXPECT_NEAR(c, 5.932017f, 1e-3f);
}

}  // namespace
}  // namespace wc
