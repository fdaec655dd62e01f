#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFrustumHelper.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {
namespace {

using I = CameraFrustumHelper::IntersectionType;

class CameraFrustumHelperTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        loadScene(nlohmann::json::array());
    }
    // An orthographic box view: x and y in [-2, 2], z in [1, 11]; every plane axis-aligned
    // so points on a plane sit on it exactly.
    CameraFrustumHelper orthoBox() {
        wc::GameObject* g = wc::GameObject::create("Cam");
        auto* cam = g->addComponent<wc::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;
        cam->setAspect(1);
        cam->nearClipPlane = 1;
        cam->farClipPlane = 11;
        CameraFrustumHelper h;
        h.Update(cam);
        return h;
    }
};

TEST_F(CameraFrustumHelperTest, PerspectiveCornersFollowFieldOfViewAndAspect) {
    CameraFrustumHelper h;
    const float far = 100;
    h.Update(wc::Vec3(0), wc::Quat(1, 0, 0, 0), 60, 0.5f, far, 0.5f);
    std::vector<wc::Vec3> corners(CameraFrustumHelper::CornerCount);
    ASSERT_TRUE(h.GetCorners(corners));
    EXPECT_NEAR(corners[2].x, far * 0.2887f, 1e-2f);
    EXPECT_NEAR(corners[2].y, far * 0.5774f, 1e-2f);
    EXPECT_NEAR(corners[2].z, far, 1e-3f);
    EXPECT_NEAR(corners[4].x, -0.5f * 0.2887f, 1e-4f);  // near bottom-left
    EXPECT_NEAR(corners[4].y, -0.5f * 0.5774f, 1e-4f);
    // Every normal points into the volume: the centre of the view is inside all planes.
    for (int i = 0; i < CameraFrustumHelper::PlaneCount; ++i)
        EXPECT_GT(glm::dot(h.planeNormal()[i], wc::Vec3(0, 0, 50)) + h.planeDistance()[i], 0) << i;
}

TEST_F(CameraFrustumHelperTest, PointsOnPlanesAreInsideAndAHairBeyondAreNot) {
    CameraFrustumHelper h = orthoBox();
    struct Case {
        wc::Vec3 p;
        bool in;
    };
    const Case cases[] = {
        {{0, 0, 1}, true},          {{0, 0, 0.999f}, false},  // near plane
        {{-2, 0, 5}, true},         {{-2.001f, 0, 5}, false},  // left
        {{2, 0, 5}, true},          {{0, -2, 5}, true},  {{0, 2, 5}, true},
        {{0, 0, 11}, true},         {{0, 0, 11.01f}, false},  // far
        {{0, 0, -5}, false},  // behind the camera
    };
    for (const Case& c : cases) EXPECT_EQ(h.Contains(c.p), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(CameraFrustumHelperTest, BoxesAreDisjointOnlyWhenWhollyBeyondOnePlane) {
    CameraFrustumHelper h = orthoBox();
    struct Case {
        wc::Bounds box;
        I result;
    };
    const Case cases[] = {
        {wc::Bounds({-2, 0, 5}, {1, 1, 1}), I::Intersects},         // straddles the left plane
        {wc::Bounds({-3, 0, 5}, {1, 1, 1}), I::Disjoint},           // wholly left of it
        {wc::Bounds({-2.5f, 0, 5}, {1, 1, 1}), I::Intersects},      // touches it
        {wc::Bounds({0, 0, 5}, {1, 1, 1}), I::Contains},
        {wc::Bounds({0, 0, 6}, {100, 100, 100}), I::Intersects},    // encloses the whole volume
        {wc::Bounds({0, 0, 1}, {1, 1, 1}), I::Intersects},          // through the near plane
        {wc::Bounds({0, 0, 0}, {1, 1, 1}), I::Disjoint},            // wholly in front of it
    };
    for (const Case& c : cases) EXPECT_EQ(h.GetBoxIntersection(c.box, 0), c.result) << c.box.center.x;
    EXPECT_EQ(h.GetBoxIntersection(wc::Bounds({-3, 0, 5}, {1, 1, 1}), 0.6f), I::Intersects);  // the margin lets it in
}

TEST_F(CameraFrustumHelperTest, ABoxJustOutsideACornerOfAPerspectiveViewCountsAsInView) {
    CameraFrustumHelper h;
    h.Update(wc::Vec3(0), wc::Quat(1, 0, 0, 0), 90, 1, 100, 1);
    // Past the far-left edge: beyond the left plane where it is nearer than the far one and
    // beyond the far plane where it is left of the view, yet wholly behind neither.
    const wc::Bounds box({-105, 0, 102}, {6, 2, 6});
    EXPECT_FALSE(h.Contains(box.center));
    EXPECT_EQ(h.GetBoxIntersection(box, 0), I::Intersects);
    EXPECT_TRUE(h.IntersectsBox(box, 0));
}

TEST_F(CameraFrustumHelperTest, SpheresAndOrientedBoxesUseTheSameRules) {
    CameraFrustumHelper h = orthoBox();
    EXPECT_EQ(h.GetSphereIntersection(wc::Vec3(0, 0, 5), 1, 0), I::Contains);
    EXPECT_EQ(h.GetSphereIntersection(wc::Vec3(-2.5f, 0, 5), 1, 0), I::Intersects);
    EXPECT_EQ(h.GetSphereIntersection(wc::Vec3(-3.5f, 0, 5), 1, 0), I::Disjoint);
    EXPECT_TRUE(h.IntersectsSphere({wc::Vec3(-3.5f, 0, 5), 1}, 0.6f));
    // A unit box turned 45 degrees about y reaches sqrt(0.5) along x.
    const wc::Quat q = wc::quatFromEuler(wc::Vec3(0, 45, 0));
    const wc::Bounds box({-2.6f, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(h.IntersectsOrientedBox(box, q * wc::Vec3(1, 0, 0), q * wc::Vec3(0, 1, 0), q * wc::Vec3(0, 0, 1), 0));
    EXPECT_FALSE(h.IntersectsBox(box, 0));

    std::vector<CameraFrustumHelper::CullingBox> boxes = {{{0, 0, 5}, {1, 1, 1}, false}, {{-5, 0, 5}, {1, 1, 1}, true},
                                                          {{0, 0, 5}, {1, 1, 1}, false}};
    h.CullBoxes(boxes, 2);
    EXPECT_TRUE(boxes[0].IsInFrustum);
    EXPECT_FALSE(boxes[1].IsInFrustum);
    EXPECT_FALSE(boxes[2].IsInFrustum);  // past the count: untouched
    std::vector<CameraFrustumHelper::CullingSphere> spheres = {{{0, 0, 5}, 1, false}, {{0, 0, -5}, 1, true}};
    h.CullSpheres(spheres, 5);  // a count past the end stops at the end
    EXPECT_TRUE(spheres[0].IsInFrustum);
    EXPECT_FALSE(spheres[1].IsInFrustum);
}

TEST_F(CameraFrustumHelperTest, ShortDestinationsAreRefused) {
    allowProblem("Destination array is null or too small");
    CameraFrustumHelper h = orthoBox();
    std::vector<wc::Vec3> corners(7, wc::Vec3(9));
    std::vector<wc::Plane> planes(5);
    EXPECT_FALSE(h.GetCorners(corners));
    EXPECT_FALSE(h.GetPlanes(planes));
    EXPECT_FALSE(h.GetCorners({}));
    EXPECT_EQ(corners[0], wc::Vec3(9));
    EXPECT_EQ(countProblems("Destination array is null or too small"), 3);
    std::vector<wc::Plane> six(6);
    EXPECT_TRUE(h.GetPlanes(six));
    EXPECT_EQ(six[4].normal, wc::Vec3(0, 0, 1));
}

}  // namespace
}  // namespace game::test
