/*
 * Checks the vector versions of the movement, turning and damping helpers, and the angles between
 * vectors. A table of calls with worked results feeds one parameterized test, and its smoothDamp
 * rows expect the same numbers as the scalar ones because the motion lies along a single axis. The
 * remaining tests cover the sign of angles and the damping over many steps.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"

namespace wc {
namespace {

// The text is attached to each component's message, because a failure is reported here and not at
// the row it came from.
void expectVec(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

struct VecCase {
    const char* what;
    Vec3 (*f)();
    Vec3 expected;
};

const float kH = 0.70710678f;

// rotateTowards takes radians here and changes direction and length separately: from length 2
// towards 4 by at most 1 gives 3, turned by 45 degrees. A negative angle turns away and stops at
// the opposite direction. slerp also blends lengths, so t = 2 from length 1 to 2 gives 1 + 2 * 1 =
// 3 at 180 degrees, or (-3, 0, 0). Moving 2 of the distance 5 towards (3, 4, 0) gives (1.2, 1.6,
// 0).
const VecCase kVectors[] = {
    {"moveTowards part way", [] { return moveTowards(Vec3(0), Vec3(3, 4, 0), 2.f); }, {1.2f, 1.6f, 0}},
    {"moveTowards reaches", [] { return moveTowards(Vec3(0), Vec3(3, 4, 0), 10.f); }, {3, 4, 0}},
    {"moveTowards 2D", [] { Vec2 v = moveTowards(Vec2(1, 1), Vec2(1, 5), 1.5f); return Vec3(v, 0); }, {1, 2.5f, 0}},
    {"rotateTowards 45 deg, length +1",
     [] { return rotateTowards(Vec3(2, 0, 0), Vec3(0, 0, 4), glm::pi<float>() / 4, 1.f); }, {3 * kH, 0, 3 * kH}},
    {"rotateTowards all the way", [] { return rotateTowards(Vec3(2, 0, 0), Vec3(0, 0, 4), 10.f, 1.f); }, {0, 0, 3}},
    {"rotateTowards away", [] { return rotateTowards(Vec3(1, 0, 0), Vec3(0, 0, 1), -glm::pi<float>() / 2, 0.f); }, {0, 0, -1}},
    {"rotateTowards away stops at opposite",
     [] { return rotateTowards(Vec3(1, 0, 0), Vec3(0, 0, 1), -10.f, 0.f); }, {0, 0, -1}},
    {"rotateTowards from zero moves", [] { return rotateTowards(Vec3(0), Vec3(0, 0, 4), 1.f, 1.f); }, {0, 0, 1}},
    {"slerp halfway", [] { return slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 0.5f); }, {1.5f * kH, 0, 1.5f * kH}},
    {"slerp clamped", [] { return slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 2.f); }, {0, 0, 2}},
    {"slerpUnclamped t 2", [] { return slerpUnclamped(Vec3(1, 0, 0), Vec3(0, 0, 2), 2.f); }, {-3, 0, 0}},
    {"lerp vectors", [] { return lerp(Vec3(0), Vec3(2, 4, 6), 0.25f); }, {0.5f, 1, 1.5f}},
    {"clampMagnitude", [] { return clampMagnitude(Vec3(3, 4, 0), 2.5f); }, {1.5f, 2, 0}},
    {"smoothDamp vector", [] { Vec3 v(0); return smoothDamp(Vec3(0), Vec3(10, 0, 0), v, 1.f, 0.1f); }, {0.1726341f, 0, 0}},
    {"smoothDamp vector capped",
     [] { Vec3 v(0); return smoothDamp(Vec3(0), Vec3(0, 0, 10), v, 1.f, 2.f, 0.1f); }, {0, 0, 0.0345268f}},
};

class VectorTable : public ::testing::TestWithParam<VecCase> {};
TEST_P(VectorTable, GivesTheWorkedValue) { expectVec(GetParam().f(), GetParam().expected, GetParam().what); }
INSTANTIATE_TEST_SUITE_P(Math, VectorTable, ::testing::ValuesIn(kVectors));

TEST(Vector, Angles) {
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.f, 1e-4f);
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(1, 1, 0)), 45.f, 1e-4f);
    // The lengths play no part, only the directions count.
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(-2, 0, 0)), 180.f, 1e-4f);
    // A zero vector has no direction; the result is defined as exactly 0 instead of a division by
    // zero.
    EXPECT_EQ(angle(Vec3(0), Vec3(1, 0, 0)), 0.f);
    // Forward to right about up is a positive turn in this left-handed space.
    EXPECT_NEAR(signedAngle(axis::forward, axis::right, axis::up), 90.f, 1e-4f);
    EXPECT_NEAR(signedAngle(axis::right, axis::forward, axis::up), -90.f, 1e-4f);
    // For opposite vectors the cross product is zero and gives no sign, so the half turn is
    // expected as positive.
    EXPECT_NEAR(signedAngle(axis::forward, -axis::forward, axis::up), 180.f, 1e-4f);
}

TEST(Vector, SmoothDampSettlesWithoutOvershoot) {
    Vec3 c(0), v(0);
    float best = 0;
    // 10 s of steps, or 25 smooth times of 0.4 s.
    for (int i = 0; i < 600; ++i) {
        c = smoothDamp(c, Vec3(3, 0, 4), v, 0.4f, 1.f / 60.f);
        // The path runs straight from the origin to (3, 0, 4), which has length 5, so a length
        // above 5 would mean going past the target.
        best = std::max(best, glm::length(c));
    }
    expectVec(c, Vec3(3, 0, 4), "settled");
    // The small slack covers rounding in the length, which is computed from three components.
    EXPECT_LE(best, 5.f + 1e-5f);
}

}  // namespace
}  // namespace wc
