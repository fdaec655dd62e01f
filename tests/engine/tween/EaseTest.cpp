/*
 * Checks the easing curves as plain functions of a value and, for the back curves, an overshoot. A
 * table compares single points with known results, and further tests cover what holds for the
 * whole set: the fixed ends, the settable overshoot, and inputs outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace wc {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownValues) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-4f) << easeName(c.ease) << " at " << c.t;
}

// The values follow from the curves' formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at
// 0.75 it mirrors this as 1 - 0.125 = 0.875. OutCirc at 0.5 is the root of 1 - 0.5^2, about 0.866.
// OutElastic at 0.3 is in a trough of its wave, 1 - 2^-3 = 0.875.
INSTANTIATE_TEST_SUITE_P(Table, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f},
                                           EaseCase{Ease::InSine, 0.5f, 0.292893f},
                                           EaseCase{Ease::OutSine, 0.5f, 0.707107f},
                                           EaseCase{Ease::InOutSine, 0.25f, 0.146447f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f, 0.5f},
                                           EaseCase{Ease::OutCirc, 0.5f, 0.866025f},
                                           EaseCase{Ease::OutElastic, 0.3f, 0.875f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{Ease::InOutQuad, 0.5f, 0.5f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop needs the enumerators to be numbered without gaps from 0 and InOutBounce to be the
    // last. A curve added after it would not be tested.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        Ease e = Ease(i);
        EXPECT_NEAR(easeValue(e, 0.f), 0.f, 1e-5f) << easeName(e);
        EXPECT_NEAR(easeValue(e, 1.f), 1.f, 1e-5f) << easeName(e);
    }
}

TEST(Ease, BackOvershootIsSettable) {
    // 1 + (s + 1)(x - 1)^3 + s(x - 1)^2 with s = 1.3 at x = 0.5.
    EXPECT_NEAR(easeValue(Ease::OutBack, 0.5f, 1.3f), 1.0375f, 1e-5f);
    // A larger overshoot rises higher: at x = 0.8 the formula gives 1.056 for s = 2 and 1.0048 for
    // s = 0.4.
    EXPECT_GT(easeValue(Ease::OutBack, 0.8f, 2.f), easeValue(Ease::OutBack, 0.8f, 0.4f));
}

TEST(Ease, PlainFunctionsWorkOutsideTheUnitRange) {
    EXPECT_NEAR(easeValue(Ease::Linear, -0.5f), -0.5f, 1e-6f);
    // The input is not clamped: 1.5 squared is 2.25, well past the usual end value of 1.
    EXPECT_NEAR(easeValue(Ease::InQuad, 1.5f), 2.25f, 1e-6f);
    // The distance from 1 is 0.2, so the curve gives the root of 1 - 0.2^2 = 0.96, already falling
    // again.
    EXPECT_NEAR(easeValue(Ease::OutCirc, 1.2f), std::sqrt(0.96f), 1e-5f);
    // Past the circle's domain the curve stays finite instead of giving NaN.
    EXPECT_FALSE(std::isnan(easeValue(Ease::OutCirc, 2.5f)));
    // The same on the other side of the range: 1 - 1.5^2 = -1.25 would be a negative number under
    // the root.
    EXPECT_FALSE(std::isnan(easeValue(Ease::InCirc, -1.5f)));
}

}  // namespace
}  // namespace wc
