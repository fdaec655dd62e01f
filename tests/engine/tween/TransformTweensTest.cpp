/*
 * Runs tweens on a Transform's position, rotation and scale and checks the pose after a known
 * number of frames. The fixture puts the animated object under a parent shifted along x, so mixing
 * up world and local space shows as an error of ten units. A test creates a tween, advances the
 * frame clock with run or step, then compares the result within a small tolerance. A parameterised
 * group sends the punch and shake effects through one shared check that they move something and
 * then return to rest.
 */
#include "tests/engine/tween/TweenTestKit.h"

#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/tween/TransformTweens.h"

namespace wc::test {
namespace {

// The parent stands at x = 10 and the child joins it without keeping its world position, so the
// child starts at local (0, 0, 0) and world (10, 0, 0). Tests that need simple numbers first set
// the world position themselves.
class TransformTweening : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        parent = GameObject::create("Parent");
        parent->transform()->setPosition(Vec3(10, 0, 0));
        GameObject* go = GameObject::create("Thing");
        go->setParent(parent, false);
        t = go->transform();
    }
    GameObject* parent = nullptr;
    Transform* t = nullptr;
};

// Compares axis by axis, so a failure shows which component is off. The default tolerance absorbs
// float error from adding up frame deltas.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTweening, MovesInWorldAndLocalSpaceAndPerAxis) {
    // The target is in world space: x = 12 less the parent's 10 gives local x = 2.
    TransformTweens::move(t, Vec3(12, 2, 0), 1).setEase(Ease::Linear);
    run(1);
    expectNear(t->localPosition(), Vec3(2, 2, 0));
    // The same kind of call in local space: local (0, 0, 1) is world (10, 0, 1). No ease is set,
    // since the end value does not depend on it.
    TransformTweens::move(t, Vec3(0, 0, 1), 1, Space::Local);
    run(1);
    expectNear(t->position(), Vec3(10, 0, 1));
    // Two axes at once combine; the third stays.
    TransformTweens::moveX(t, 15, 1);
    // The two tweens differ in space and length. The parent's y is 0, so local 3 is also world 3,
    // and that height must hold for the half second in which x is still moving.
    TransformTweens::moveY(t, 3, 0.5f, Space::Local);
    run(1);
    expectNear(t->position(), Vec3(15, 3, 1));
}

TEST_F(TransformTweening, SpeedBasedMoveGoesAtTheGivenSpeed) {
    t->setPosition(Vec3(10, 5, 0));
    // With setSpeedBased the last argument is units per second, not seconds. The distance of 5 at
    // speed 10 takes 0.5 s, so y is 2.5 after 0.25 s.
    TransformTweens::moveY(t, 0, 10).setSpeedBased().setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(t->position().y, 2.5f, 1e-3f);
    run(0.25f);
    EXPECT_NEAR(t->position().y, 0.f, 1e-3f);
}

TEST_F(TransformTweening, LinearPathKeepsAConstantSpeedThroughItsPoints) {
    t->setPosition(Vec3(0, 0, 0));
    // First point equal to the start is not counted twice; total length 3.
    TransformTweens::path(t, {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 2, 0)}, 3).setEase(Ease::Linear);
    // Three units in three seconds is one unit per second. The corner (1, 0, 0) is therefore
    // reached at 1 s, and the longer second leg takes from 1 s to 3 s.
    run(0.5f);
    expectNear(t->position(), Vec3(0.5f, 0, 0));
    run(0.5f);
    expectNear(t->position(), Vec3(1, 0, 0));
    run(1);
    expectNear(t->position(), Vec3(1, 1, 0));
    run(1);
    expectNear(t->position(), Vec3(1, 2, 0));
}

TEST_F(TransformTweening, CatmullRomPathPassesThroughEveryPointAndCanClose) {
    t->setPosition(Vec3(0, 0, 0));
    std::vector<Vec3> pts = {Vec3(2, 1, 0), Vec3(4, 0, 0), Vec3(6, 1, 0)};
    PathOptions o;
    o.type = PathType::CatmullRom;
    o.resolution = 50;
    o.closed = true;
    TransformTweens::path(t, pts, 2, o).setEase(Ease::Linear);
    // Holds the smallest distance seen so far for each point, starting from a value that the first
    // frame is sure to beat.
    std::vector<float> closest(pts.size(), 1e9f);
    // 120 frames are the full 2 s. Stepping singly lets each position be sampled. The straight
    // legs add up to about 12.8 units, or roughly 0.11 per frame, which is why the limit below is
    // 0.15 and not near zero.
    for (int i = 0; i < 120; ++i) {
        step(1);
        for (size_t k = 0; k < pts.size(); ++k) closest[k] = std::min(closest[k], glm::length(t->position() - pts[k]));
    }
    for (float d : closest) EXPECT_LT(d, 0.15f);  // one frame of travel
    expectNear(t->position(), Vec3(0, 0, 0));     // closed: back at the start
}

TEST_F(TransformTweening, JumpArcsAndLands) {
    t->setPosition(Vec3(0, 0, 0));
    // One jump of height 1.3: halfway through, x is at 2 and the arc is at its top.
    TransformTweens::jump(t, Vec3(4, 0, 0), 1.3f, 1, 1).setEase(Ease::Linear);
    run(0.5f);
    expectNear(t->position(), Vec3(2, 1.3f, 0));
    run(0.5f);
    expectNear(t->position(), Vec3(4, 0, 0));
    // Two jumps share the one second, so the first lands at 0.5 s. Height is checked there because
    // a single arc would be at its peak at that moment.
    TransformTweens::jump(t, Vec3(0, 0, 0), 1, 2, 1, Space::Local).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(t->position().y, 0.f, 1e-3f);  // landing between two jumps
}

TEST_F(TransformTweening, FullEulerRotationTurnsHalfAWayClockwise) {
    // FullEuler keeps the sign and size of the angle. As plain orientations -180 and 180 are the
    // same, so only the halfway pose shows which way the turn went.
    TransformTweens::rotate(t, Vec3(0, 0, -180), 1, RotateMode::FullEuler).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(t->eulerAngles().z, 270.f, 0.05f);  // -90 on the way to -180
    run(0.5f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(t->rotation(), quatFromEuler(Vec3(0, 0, 180)))), 1.f, 1e-4f);
}

TEST_F(TransformTweening, ShortestRotationAndRelativeLocalRotation) {
    TransformTweens::rotate(t, Vec3(0, 90, 0), 1).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(t->eulerAngles().y, 45.f, 0.05f);
    run(0.5f);
    // Relative adds to the 90 degrees left by the first tween: 90 + 30 = 120. The parent is not
    // rotated, so local and world angles agree.
    TransformTweens::rotate(t, Vec3(0, 30, 0), 1, RotateMode::FullEuler, Space::Local).setRelative();
    run(1);
    EXPECT_NEAR(t->localEulerAngles().y, 120.f, 0.05f);
}

TEST_F(TransformTweening, RelativeFromRotationSpringsBackToRest) {
    Quat rest = t->localRotation();
    // The relative from turns the tween round: it starts at rest plus 8 degrees and ends at rest,
    // with the elastic ease swinging about the end value on the way.
    TransformTweens::rotate(t, Vec3(0, 0, 8), 1, RotateMode::FullEuler, Space::Local)
        .setEase(Ease::OutElastic)
        .from(true);
    EXPECT_NEAR(t->localEulerAngles().z, 8.f, 1e-3f);  // jumps to the turned pose at once
    run(1);
    EXPECT_NEAR(std::fabs(glm::dot(t->localRotation(), rest)), 1.f, 1e-5f);
}

TEST_F(TransformTweening, LookAtEndsFacingThePoint) {
    // The object stands at world (10, 0, 0), so a point five units along negative z lies in
    // direction (0, 0, -1).
    TransformTweens::lookAt(t, Vec3(10, 0, -5), 0.5f);
    run(0.5f);
    expectNear(t->forward(), Vec3(0, 0, -1));
}

TEST_F(TransformTweening, ScalesUniformPerVectorAndPerAxis) {
    // The Back eases leave the range between start and end on the way, so the checks wait for the
    // last frame, where the value must land on the target.
    TransformTweens::scale(t, 0.01f, 0.3f).setEase(Ease::InBack);
    run(0.3f);
    expectNear(t->localScale(), Vec3(0.01f));
    TransformTweens::scale(t, Vec3(1, 2, 3), 0.3f).setEase(Ease::OutBack);
    run(0.3f);
    expectNear(t->localScale(), Vec3(1, 2, 3));
    TransformTweens::scaleX(t, 4, 0.4f);
    // Relative to the y scale of 2 left by the previous tween, this gives 2.5. The x tween ends
    // 0.1 s before the others and must keep its 4.
    TransformTweens::scaleY(t, 0.5f, 0.5f).setRelative();
    TransformTweens::scaleZ(t, 1, 0.5f);
    run(0.5f);
    expectNear(t->localScale(), Vec3(4, 2.5f, 1));
}

using Maker = std::function<Tween(Transform*)>;
// One row of the effect table. The row stores a function and not a tween because the table is
// built before a fixture and its Transform exist.
struct ReturnCase {
    const char* name;
    Maker make;
};

class PunchesAndShakes : public TransformTweening, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PunchesAndShakes, EndWhereTheyStarted) {
    t->setLocalPosition(Vec3(1, 2, 3));
    t->setLocalEulerAngles(Vec3(10, 20, 30));
    t->setLocalScale(Vec3(1.5f));
    Vec3 pos = t->localPosition(), scale = t->localScale();
    Quat rot = t->localRotation();
    bool moved = false;
    Tween tw = GetParam().make(t).setEase(Ease::Linear).onUpdate([&] {
        // Without this flag an effect that did nothing would pass the return checks. The rotation
        // limit of 0.99999 corresponds to a turn of about half a degree.
        moved = moved || glm::length(t->localPosition() - pos) > 1e-3f || glm::length(t->localScale() - scale) > 1e-3f ||
                std::fabs(glm::dot(t->localRotation(), rot)) < 0.99999f;
    });
    // Longer than the longest effect in the table, 0.5 s, so each has finished before the pose is
    // compared.
    run(0.6f);
    EXPECT_TRUE(moved) << GetParam().name;
    expectNear(t->localPosition(), pos, 1e-4f);
    expectNear(t->localScale(), scale, 1e-4f);
    EXPECT_NEAR(std::fabs(glm::dot(t->localRotation(), rot)), 1.f, 1e-5f) << GetParam().name;
}

// Punches take the strength before the duration, shakes the duration first. Some rows leave out
// the trailing arguments and so run with the defaults.
INSTANTIATE_TEST_SUITE_P(
    Table, PunchesAndShakes,
    ::testing::Values(
        ReturnCase{"punchPosition", [](Transform* t) { return TransformTweens::punchPosition(t, Vec3(-0.03f, 0.04f, 0.04f), 0.22f, 8, 1); }},
        ReturnCase{"punchRotation", [](Transform* t) { return TransformTweens::punchRotation(t, Vec3(0, 0, 20), 0.5f); }},
        ReturnCase{"punchScale", [](Transform* t) { return TransformTweens::punchScale(t, Vec3(0.17f), 0.15f, 10, 1); }},
        ReturnCase{"shakePosition", [](Transform* t) { return TransformTweens::shakePosition(t, 0.5f, Vec3(0.5f), 30, 50); }},
        ReturnCase{"shakeRotation", [](Transform* t) { return TransformTweens::shakeRotation(t, 0.5f, Vec3(10)); }},
        ReturnCase{"shakeScale", [](Transform* t) { return TransformTweens::shakeScale(t, 0.5f, Vec3(0.2f), 10, 90, false); }}));

TEST_F(TransformTweening, PunchCompletedEarlyIsAtRestAgain) {
    Vec3 rest = t->localScale();
    TransformTweens::punchScale(t, Vec3(0.15f), 0.15f).setId("MoneyAddAnim");
    // Three frames into a nine-frame punch, so complete has to bring the scale back from the
    // middle of the swing. If it left a remainder, the second punch would start from there and the
    // error would grow with repeated use.
    run(0.05f);
    Tweens::complete("MoneyAddAnim");
    TransformTweens::punchScale(t, Vec3(0.15f), 0.15f).setId("MoneyAddAnim");
    run(0.05f);
    Tweens::complete("MoneyAddAnim");
    expectNear(t->localScale(), rest, 1e-5f);
}

TEST_F(TransformTweening, VectorShakeLeavesTheThirdAxisAloneAndFadesBackToZero) {
    Vec3 offset(0);
    float largest = 0;
    // Uses a plain vector through a getter and setter, with no Transform. The strength is 0.5 on z
    // too, so the zero checked in each update comes from the shake leaving that axis out.
    Tweens::shake([&] { return offset; }, [&](const Vec3& v) { offset = v; }, 1, Vec3(0.5f), 30, 50, true, true)
        .setEase(Ease::Linear)
        .onUpdate([&] {
            EXPECT_FLOAT_EQ(offset.z, 0.f);
            largest = std::max(largest, glm::length(offset));
        });
    run(1);
    EXPECT_GT(largest, 0.1f);
    // The bound is the length of the strength vector (0.5, 0.5, 0.5), about 0.866, plus a little
    // for rounding.
    EXPECT_LE(largest, 0.5f * std::sqrt(3.f) + 1e-4f);
    expectNear(offset, Vec3(0), 1e-6f);
}

TEST_F(TransformTweening, AMissingTransformGivesALogLineAndAnInactiveHandle) {
    // A null Transform must not crash: the caller gets a handle it can still query, and exactly
    // one problem is logged.
    Tween tw = TransformTweens::move(nullptr, Vec3(1), 1);
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(countProblems("no transform"), 1);
}

}  // namespace
}  // namespace wc::test
