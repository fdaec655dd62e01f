/*
 * Checks the camera's conversions between world, viewport and screen, and which camera counts as
 * the main one. The fixture sets a 100 x 100 screen, so a viewport value times 100 is a pixel and
 * the aspect is 1 unless a test changes it. Expected values are worked by hand, and the
 * perspective cases are run both ways so that each conversion is held against its inverse.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        Application::setScreen(100, 100, 320);
    }
    Camera* make(const char* name, Vec3 pos = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        GameObject* g = GameObject::create(name);
        g->transform()->setPosition(pos);
        g->transform()->setRotation(quatFromEuler(euler));
        return g->addComponent<Camera>();
    }
};

TEST_F(CameraTest, PerspectiveProjectionsAgainstWorkedValues) {
    Camera* c = make("Cam");
    c->fieldOfView = 90;
    struct Case {
        // In both spaces z is the distance ahead of the camera, and converting back needs it.
        Vec3 world, viewport;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{10, 0, 10}, {1, 0.5f, 10}},
        {{5, 5, 10}, {0.75f, 0.75f, 10}},
        {{-2, -1, 4}, {0.25f, 0.375f, 4}},
    };
    for (auto& k : cases) {
        expectNear(c->worldToViewportPoint(k.world), k.viewport);
        expectNear(c->worldToScreenPoint(k.world), {k.viewport.x * 100, k.viewport.y * 100, k.viewport.z});
        expectNear(c->viewportToWorldPoint(k.viewport), k.world);
        expectNear(c->screenToWorldPoint({k.viewport.x * 100, k.viewport.y * 100, k.viewport.z}), k.world);
    }
    Ray r = c->screenPointToRay({100, 50, 0});
    // The ray starts on the near plane at 0.3, not at the camera. At the right edge of this view x
    // equals z, hence (0.3, 0, 0.3).
    expectNear(r.origin, {0.3f, 0, 0.3f});
    expectNear(r.direction, glm::normalize(Vec3(1, 0, 1)));
}

TEST_F(CameraTest, TurnedAndMovedCameraAndTallAspect) {
    Camera* c = make("Cam", {1, 2, 3}, {0, 90, 0});  // looks along +x
    expectNear(c->worldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10});
    expectNear(c->transform()->forward(), {1, 0, 0});
    // Field of view 60, aspect 0.5: the far top-right corner at (0.2887, 0.5774, 1) x far.
    Camera* d = make("Tall");
    d->fieldOfView = 60;
    d->setAspect(0.5f);
    expectNear(d->viewportToWorldPoint({1, 1, 100}), {28.87f, 57.74f, 100}, 0.01f);
    d->resetAspect();
    EXPECT_FLOAT_EQ(d->aspect(), 1);
}

TEST_F(CameraTest, OrthographicAndViewportRect) {
    Application::setScreen(200, 100, 320);
    Camera* c = make("Ortho");
    c->orthographic = true;
    // The size is half the height: the view is 10 high and, at aspect 2, 20 wide. So (5, 2.5) is
    // at 0.5 + 5 / 20 and 0.5 + 2.5 / 10, both 0.75.
    c->orthographicSize = 5;
    EXPECT_FLOAT_EQ(c->aspect(), 2);
    expectNear(c->worldToViewportPoint({5, 2.5f, 1}), {0.75f, 0.75f, 1});
    Ray r = c->screenPointToRay({150, 75, 0});
    expectNear(r.direction, {0, 0, 1});
    // Rays of this camera are parallel, so the pixel moves the origin and leaves the direction
    // alone.
    expectNear(r.origin, {5, 2.5f, 0.3f});
    c->orthographic = false;
    c->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(c->pixelRect(), Rect(100, 0, 100, 100));
    // The right half covers pixels 100 to 200, so its middle is at x = 150. Going back, pixel 125
    // is (125 - 100) / 100 = 0.25 of the way across.
    expectNear(c->worldToScreenPoint({0, 0, 7}), {150, 50, 7});
    expectNear(c->screenToViewportPoint({125, 25, 0}), {0.25f, 0.25f, 0});
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMain) {
    Camera* a = make("A");
    Camera* b = make("B");
    EXPECT_EQ(Camera::main(), nullptr);
    b->gameObject()->setTag("MainCamera");
    // A higher depth must not make a camera the main one; it only puts it later in allCameras().
    a->depth = 5;
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCameras().front(), b);
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    // An inactive object counts like a disabled camera. With B disabled as well, the list below is
    // empty.
    a->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace wc
