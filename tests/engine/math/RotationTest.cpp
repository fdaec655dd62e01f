/*
 * Checks the rotation helpers by turning a known vector and comparing it with a result worked out
 * by hand. Most helpers are covered by one table, whose rows build a quaternion that a single
 * parameterized test applies to the row's input. Comparing turned vectors rather than quaternion
 * components matters because q and -q are the same rotation. Two separate tests cover reading
 * Euler angles back and the angle between rotations.
 */
#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"

namespace wc {
namespace {

struct TurnCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // quaternion is built when the test runs.
    Quat (*q)();
    Vec3 in, out;
};

// The sine and cosine of 45 degrees, the components of a unit vector halfway between two axes.
const float kH = 0.70710678f;

// The Euler rows fix the order of turns: with (0, 90, 90), z takes up to left and y then takes
// left to forward, whereas y first would end at left. Turning 30 of 90 degrees gives (sin 30, 0,
// cos 30) = (0.5, 0, 0.866). The short way to 270 is -90, so halfway is -45 and x comes out
// negative. Zero and parallel inputs are there because they leave no axis or no side direction to
// normalize.
const TurnCase kTurns[] = {
    {"+90 about up: forward to right", [] { return angleAxis(90, axis::up); }, axis::forward, axis::right},
    {"+90 about right: forward to down", [] { return angleAxis(90, axis::right); }, axis::forward, {0, -1, 0}},
    {"+90 about forward: up to left", [] { return angleAxis(90, axis::forward); }, axis::up, {-1, 0, 0}},
    {"axis need not be unit", [] { return angleAxis(90, Vec3(0, 5, 0)); }, axis::forward, axis::right},
    {"zero axis is identity", [] { return angleAxis(90, Vec3(0)); }, axis::forward, axis::forward},
    // z first, then x, then y: each pair tells the order apart.
    {"euler (0, 90, 90) on up", [] { return quatFromEuler({0, 90, 90}); }, axis::up, axis::forward},
    {"euler (90, 90, 0) on forward", [] { return quatFromEuler({90, 90, 0}); }, axis::forward, {0, -1, 0}},
    {"euler (0, -90, 0) on forward", [] { return quatFromEuler({0, -90, 0}); }, axis::forward, {-1, 0, 0}},
    {"lookRotation right", [] { return lookRotation(axis::right); }, axis::forward, axis::right},
    {"lookRotation back keeps up", [] { return lookRotation({0, 0, -1}); }, axis::up, axis::up},
    {"lookRotation diagonal keeps up", [] { return lookRotation({1, 0, 1}); }, axis::up, axis::up},
    {"lookRotation with a custom up", [] { return lookRotation(axis::forward, axis::right); }, axis::up, axis::right},
    {"lookRotation zero is identity", [] { return lookRotation(Vec3(0)); }, axis::forward, axis::forward},
    {"lookRotation parallel to up", [] { return lookRotation(axis::up); }, axis::forward, axis::up},
    {"fromToRotation", [] { return fromToRotation(axis::right, {0, 3, 0}); }, axis::right, axis::up},
    {"fromToRotation opposite", [] { return fromToRotation(axis::forward, {0, 0, -2}); }, axis::forward, {0, 0, -1}},
    {"rotateTowards 30 of 90", [] { return rotateTowards(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 30); },
     axis::forward, {0.5f, 0, 0.8660254f}},
    {"rotateTowards reaches", [] { return rotateTowards(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 120); },
     axis::forward, axis::right},
    {"slerp halfway", [] { return slerp(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 0.5f); }, axis::forward, {kH, 0, kH}},
    {"slerp clamped", [] { return slerp(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 2); }, axis::forward, axis::right},
    {"slerpUnclamped t 2", [] { return slerpUnclamped(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 2); }, axis::forward,
     {0, 0, -1}},
    {"slerp takes the short way", [] { return slerp(Quat(1, 0, 0, 0), angleAxis(270, axis::up), 0.5f); }, axis::forward,
     {-kH, 0, kH}},
    {"lerp halfway", [] { return lerp(Quat(1, 0, 0, 0), angleAxis(90, axis::up), 0.5f); }, axis::forward, {kH, 0, kH}},
};

class TurnTable : public ::testing::TestWithParam<TurnCase> {};
TEST_P(TurnTable, TurnsTheVectorAsWorkedOut) {
    const TurnCase& c = GetParam();
    // The quaternion goes on the left; the product is the turned vector.
    Vec3 got = c.q() * c.in;
    EXPECT_NEAR(got.x, c.out.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.y, c.out.y, 1e-4f) << c.what;
    EXPECT_NEAR(got.z, c.out.z, 1e-4f) << c.what;
}
// Makes one test out of each row. They are numbered by position, so the row's text is added to the
// failure message to identify it.
INSTANTIATE_TEST_SUITE_P(Math, TurnTable, ::testing::ValuesIn(kTurns));

TEST(Rotation, EulerRoundTripInZeroTo360) {
    // Each pair holds the angles put in and the angles expected back, wrapped into 0 to 360: -30
    // becomes 330, 370 becomes 10. The x angles stay away from 90 and -90, where different Euler
    // angles describe the same rotation and a round trip need not return its input.
    const Vec3 cases[][2] = {{{30, 45, 60}, {30, 45, 60}}, {{-30, 0, 0}, {330, 0, 0}}, {{0, 370, -10}, {0, 10, 350}}};
    for (auto& c : cases) {
        Vec3 e = eulerFromQuat(quatFromEuler(c[0]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c[1][i], 1e-3f) << i;
    }
}

TEST(Rotation, AngleBetweenRotations) {
    Quat id(1, 0, 0, 0);
    EXPECT_NEAR(angle(id, angleAxis(90, axis::up)), 90.f, 1e-3f);
    // A turn of 270 is 90 the other way, and the smaller angle is the one reported.
    EXPECT_NEAR(angle(id, angleAxis(270, axis::up)), 90.f, 1e-3f);
    Quat q = angleAxis(40, Vec3(1, 2, 3));
    // Negating the four components leaves the rotation the same, so the angle has to be 0, not
    // 360.
    EXPECT_NEAR(angle(q, -q), 0.f, 1e-3f);
    EXPECT_NEAR(angle(q, q * angleAxis(25, axis::right)), 25.f, 1e-3f);
}

}  // namespace
}  // namespace wc
