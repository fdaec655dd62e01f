/*
 * Checks boxes, rectangles and planes on small whole-number cases. Much of it pins down edge rules
 * that callers have to know: a box includes its faces and touching boxes intersect, while a
 * rectangle leaves out its upper edges and touching rectangles do not overlap. The plane tests fix
 * the sign convention, in which the normal dotted with a point plus the distance is zero on the
 * plane.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Euler.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace wc {
namespace {

void expectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Bounds, CentreExtentsAndEncapsulate) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b({1, 2, 3}, {2, 4, 6});
    expectVec(b.extents, {1, 2, 3});
    expectVec(b.min(), {0, 0, 0});
    expectVec(b.max(), {2, 4, 6});
    // Grows the box just enough: it now runs from (0, -1, 0) to (5, 4, 6), which moves the centre
    // to (2.5, 1.5, 3).
    b.encapsulate(Vec3(5, -1, 0));
    expectVec(b.center, {2.5f, 1.5f, 3});
    expectVec(b.size(), {5, 5, 6});
    b.encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    expectVec(b.min(), {-1, -1, 0});
    expectVec(b.max(), {5, 4, 11});
    // The empty box sits at the origin and grows from there.
    Bounds e;
    e.encapsulate(Vec3(2, 2, 2));
    expectVec(e.min(), {0, 0, 0});
    expectVec(e.max(), {2, 2, 2});
}

TEST(Bounds, ClosestPointContainsIntersects) {
    Bounds b = Bounds::fromMinMax({0, 0, 0}, {2, 4, 6});
    expectVec(b.closestPoint({10, 2, -5}), {2, 2, 0});
    expectVec(b.closestPoint({1, 1, 1}), {1, 1, 1});
    // Squared distance to the closest point (2, 2, 0): 8 * 8 + 0 + 5 * 5 = 89.
    EXPECT_FLOAT_EQ(b.sqrDistance({10, 2, -5}), 89.f);
    EXPECT_TRUE(b.contains({2, 4, 6}));
    EXPECT_FALSE(b.contains({2.01f, 4, 6}));
    EXPECT_TRUE(b.intersects(Bounds::fromMinMax({2, 4, 6}, {3, 5, 7})));  // touching corners
    EXPECT_FALSE(b.intersects(Bounds::fromMinMax({2.1f, 0, 0}, {3, 1, 1})));
    // The amount is added to the whole size, so each side moves out by half of it, here 1.
    b.expand(2);
    expectVec(b.min(), {-1, -1, -1});
}

TEST(Bounds, Transformed) {
    Mat4 m = glm::translate(Mat4(1.f), Vec3(10, 0, 0)) * glm::mat4_cast(angleAxis(90, axis::up));
    // The quarter turn swaps the x and z extents, (1, 2, 3) to (3, 2, 1), and takes the centre to
    // (1, 0, 0) before the move by 10. The result is again aligned to the axes.
    Bounds t = Bounds({0, 0, 1}, {2, 4, 6}).transformed(m);
    expectVec(t.center, {11, 0, 0});
    expectVec(t.extents, {3, 2, 1});
}

TEST(Rect, EdgesAndSides) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vec2(25, 40));
    // Points on the lower edges are inside, points on the upper edges are outside, so rectangles
    // laid side by side do not share a point.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true},    {{39.99f, 59.99f}, true}, {{40, 30}, false},
                 {{25, 60}, false},   {{9.99f, 30}, false},     {{25, 19.99f}, false}};
    for (auto& c : cases) {
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
        // The same area given from its opposite corner: 40 - 30 = 10 and 60 - 40 = 20. The edge
        // rule must not flip with the sign of the size.
        EXPECT_EQ(Rect(40, 60, -30, -40).contains(c.p), c.inside) << "negative size";
    }
    EXPECT_EQ(Rect::fromMinMax({10, 20}, {40, 60}), r);
    EXPECT_FALSE(r.overlaps(Rect(40, 20, 5, 5)));
    EXPECT_TRUE(r.overlaps(Rect(39, 59, 5, 5)));
    // The overlap runs from (30, 50) to (40, 60), cut off by r.
    EXPECT_EQ(r.intersect(Rect(30, 50, 100, 100)), Rect(30, 50, 10, 10));
}

TEST(Rect, WorldCornersInOrder) {
    Mat4 m = glm::scale(glm::translate(Mat4(1.f), Vec3(100, 200, 5)), Vec3(2, 2, 2));
    // The scale applies before the move: the first corner is -50 * 2 + 100 = 0 and -25 * 2 + 200 =
    // 150.
    auto c = worldCorners(Rect(-50, -25, 100, 50), m);
    expectVec(c[0], {0, 150, 5});    // bottom-left
    expectVec(c[1], {0, 250, 5});    // top-left
    expectVec(c[2], {200, 250, 5});  // top-right
    expectVec(c[3], {200, 150, 5});  // bottom-right
    auto turned = worldCorners(Rect(0, 0, 10, 20), glm::mat4_cast(angleAxis(90, axis::forward)));
    // The corner (10, 20) turns +90 about forward: x goes to up and y goes to left, giving (-20,
    // 10).
    expectVec(turned[2], {-20, 10, 0});
}

TEST(Plane, FromPointsNormalAndDistance) {
    // The order of the points decides which way the normal faces; swapping two of them would turn
    // it over.
    Plane p(Vec3(0, 2, 0), Vec3(0, 2, 1), Vec3(1, 2, 0));
    expectVec(p.normal, {0, 1, 0});
    EXPECT_FLOAT_EQ(p.distance, -2.f);
    EXPECT_FLOAT_EQ(p.distanceToPoint({5, 5, 5}), 3.f);
    EXPECT_TRUE(p.side({5, 5, 5}));
    EXPECT_FALSE(p.side({0, 1, 0}));
    expectVec(p.closestPoint({5, 5, 5}), {5, 2, 5});
    EXPECT_FLOAT_EQ(p.flipped().distanceToPoint({5, 5, 5}), -3.f);

    // A normal and a point: the normal is brought to unit length before the distance is taken from
    // it.
    Plane q(Vec3(0, 0, 2), Vec3(0, 0, 5));
    expectVec(q.normal, {0, 0, 1});
    EXPECT_FLOAT_EQ(q.distance, -5.f);
    Plane r(Vec3(0, 2, 0), 4.f);
    // Dividing the normal by its length 2 divides the distance as well, 4 / 2 = 2, so the plane
    // itself stays the same.
    EXPECT_FLOAT_EQ(r.distance, 2.f);
}

TEST(Plane, Raycast) {
    Plane ground(axis::up, Vec3(0, 2, 0));
    float enter = -1;
    EXPECT_TRUE(ground.raycast(Ray({0, 10, 0}, {0, -3, 0}), enter));
    // The distance is 8 although the direction has length 3, so it is measured in world units, not
    // in multiples of the direction.
    EXPECT_FLOAT_EQ(enter, 8.f);
    EXPECT_FALSE(ground.raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    // A plane behind the ray is a miss, but enter still receives the negative distance. For a
    // parallel ray it is set to 0, so the return value has to be checked before enter is used.
    EXPECT_FLOAT_EQ(enter, -8.f);
    EXPECT_FALSE(ground.raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.f);
    // Three points on a line make no plane; nothing hits it.
    Plane line(Vec3(0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    expectVec(line.normal, Vec3(0));
    EXPECT_FALSE(line.raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
}

}  // namespace
}  // namespace wc
