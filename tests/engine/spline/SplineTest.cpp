/*
 * Checks the shape of curves, the movement of followers along them, and the loading of both from a
 * template. Movement tests put a Spline and a SplineFollower on separate objects, step a number of
 * frames at 60 per second, and compare the follower's percent and position. Percent runs from 0 to
 * 1 and measures distance along the curve, so expected values follow from speed, time and length.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineModule.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

class SplineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSpline();
    }
    // Points are relative to the new object, which stands at the origin until a test moves it.
    Spline* makeSpline(std::vector<Vec3> pts, CurveType type, bool closed = false) {
        GameObject* go = GameObject::create("Track");
        auto* s = go->addComponent<Spline>();
        s->points = std::move(pts);
        s->curve = type;
        s->closed = closed;
        return s;
    }
    // The spline may be null; one test relies on a follower without one.
    SplineFollower* makeFollower(Spline* s, float speed, SplineWrapMode mode) {
        GameObject* go = GameObject::create("Platform");
        auto* f = go->addComponent<SplineFollower>();
        f->spline = s;
        f->speed = speed;
        f->wrapMode = mode;
        return f;
    }
};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(SplineTest, CatmullRomPassesThroughEveryPoint) {
    std::vector<Vec3> pts = {Vec3(0, 0, 0), Vec3(2, 3, 0), Vec3(5, -1, 2), Vec3(7, 0, 0), Vec3(9, 4, 1)};
    for (bool closed : {false, true}) {
        CurvePath path(pts, CurveType::CatmullRom, closed, 200);
        for (int i = 0; i < path.segmentCount(); ++i) {
            expectNear(path.segmentPoint(i, 0), pts[size_t(i)], 1e-5f);
            // The remainder wraps the end of a closing segment: with 5 points, segment 4 ends at
            // point (4 + 1) % 5 = 0.
            expectNear(path.segmentPoint(i, 1), pts[size_t(i + 1) % pts.size()], 1e-5f);
        }
        // Walked by distance, the curve comes within a sample of each point.
        for (const Vec3& p : pts) {
            float best = 1e9f;
            // Fractions follow distance, so the fraction at which a given point is met is not
            // known beforehand. The curve is scanned in 4001 even places and the smallest gap is
            // kept.
            for (int k = 0; k <= 4000; ++k) best = std::min(best, glm::length(path.pointAtFraction(k / 4000.f) - p));
            EXPECT_LT(best, 0.02f) << "closed " << closed;
        }
        expectNear(path.pointAtFraction(0), pts.front());
        expectNear(path.pointAtFraction(1), closed ? pts.front() : pts.back());
    }
}

TEST_F(SplineTest, LinearSplineIsWalkedAtConstantSpeedInWorldSpace) {
    // The legs are 2 and 8 long, which gives the length of 10 expected below.
    Spline* s = makeSpline({Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 8)}, CurveType::Linear);
    s->transform()->setPosition(Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(s->length(), 10.f);
    expectNear(s->pointAtPercent(0.1f), Vec3(1, 1, 0));
    // 60 percent of 10 is 6 units: 2 use up the first leg and 4 go along the second. The y of 1
    // comes from the object's own position.
    expectNear(s->pointAtPercent(0.6f), Vec3(2, 1, 4));
    s->points.push_back(Vec3(2, 0, 10));  // an edited spline is measured again
    // The added point lengthens the path by 2, from 10 to 12. A length kept from the first call
    // would still say 10.
    EXPECT_FLOAT_EQ(s->length(), 12.f);
}

TEST_F(SplineTest, FollowerMovesAtItsSpeedAndPausesAndResumesInPlace) {
    Spline* s = makeSpline({Vec3(0, 0, 0), Vec3(10, 0, 0)}, CurveType::Linear);
    SplineFollower* f = makeFollower(s, 2, SplineWrapMode::Stop);
    step(60);
    // 60 frames are 1 s, and at speed 2 that is 2 of the 10 units.
    EXPECT_NEAR(f->percent, 0.2f, 1e-3f);
    Vec3 at = f->transform()->position();
    EXPECT_NEAR(at.x, 2.f, 0.05f);
    f->follow = false;
    step(30);
    expectNear(f->transform()->position(), at);
    f->follow = true;
    step(30);
    // Half a second at speed 2 adds 1 unit to the place of the pause. If the 30 paused frames had
    // counted, it would be 2.
    EXPECT_NEAR(f->transform()->position().x, at.x + 1.f, 1e-3f);
}

struct WrapCase {
    SplineWrapMode mode;
    float percentAfter;  // after 12 units on a spline of 10
    int direction;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in
// ::testing::Test a second time, next to the one SplineTest already has.
class SplineWraps : public SplineTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(SplineWraps, AtTheEnd) {
    Spline* s = makeSpline({Vec3(0, 0, 0), Vec3(10, 0, 0)}, CurveType::Linear);
    SplineFollower* f = makeFollower(s, 4, GetParam().mode);
    // 180 frames are 3 s, and at speed 4 the follower has 12 units to cover on a spline of 10.
    step(180);
    EXPECT_NEAR(f->percent, GetParam().percentAfter, 1e-3f);
    EXPECT_EQ(f->direction(), GetParam().direction);
    EXPECT_NEAR(f->transform()->position().x, 10.f * GetParam().percentAfter, 1e-2f);
}

// The 2 units too many decide each row. Stop stays at the end (1.0), Loop starts over and reaches
// 2 of 10 (0.2), and PingPong turns round and comes back to 8 of 10 (0.8) with direction -1.
INSTANTIATE_TEST_SUITE_P(Table, SplineWraps,
                         ::testing::Values(WrapCase{SplineWrapMode::Stop, 1.f, 1}, WrapCase{SplineWrapMode::Loop, 0.2f, 1},
                                           WrapCase{SplineWrapMode::PingPong, 0.8f, -1}));

TEST_F(SplineTest, FollowerWithoutASplineOrWithAnEmptyOneStaysPut) {
    SplineFollower* none = makeFollower(nullptr, 3, SplineWrapMode::Loop);
    // This spline exists but has no points, so there is no place on it to move to.
    SplineFollower* empty = makeFollower(makeSpline({}, CurveType::CatmullRom), 3, SplineWrapMode::Loop);
    none->transform()->setPosition(Vec3(1, 2, 3));
    step(10);
    expectNear(none->transform()->position(), Vec3(1, 2, 3));
    expectNear(empty->transform()->position(), Vec3(0));
}

TEST_F(SplineTest, FieldsLoadFromATemplate) {
    Template t;
    t.key = "Test/MovingBlock";
    t.data = nlohmann::json::parse(R"({
        "name": "MovingBlock",
        "children": [
            { "name": "Track", "components": [
                { "type": "Spline", "points": [[0, 0, 0], [0, 0, 4]], "curve": "Linear", "closed": true } ] },
            { "name": "Platform", "components": [
                { "type": "SplineFollower", "spline": "Track", "speed": 8, "follow": false,
                  "wrapMode": "PingPong", "percent": 0.25 } ] }
        ]
    })");
    GameObject* root = Loader::instantiate(t, nullptr);
    ASSERT_NE(root, nullptr);
    auto* f = root->findChild("Platform")->getComponent<SplineFollower>();
    ASSERT_NE(f, nullptr);
    // The template gives the spline as the name "Track"; loading must turn that into the Spline
    // component of the sibling built in the same call.
    EXPECT_EQ(f->spline.get(), root->findChild("Track")->getComponent<Spline>());
    EXPECT_FLOAT_EQ(f->speed, 8.f);
    EXPECT_FALSE(f->follow);
    EXPECT_EQ(f->wrapMode, SplineWrapMode::PingPong);
    EXPECT_FLOAT_EQ(f->percent, 0.25f);
    EXPECT_TRUE(f->spline->closed);
    EXPECT_EQ(f->spline->curve, CurveType::Linear);
    EXPECT_EQ(f->spline->points.size(), 2u);
    // An empty problem list shows that the loader accepted the template without complaint.
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
