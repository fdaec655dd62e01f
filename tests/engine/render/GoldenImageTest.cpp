

/*
 * Renders a small fogged 3D scene with a 2D overlay into a 180x320 offscreen surface and compares
 * the pixels with a stored PNG, then checks that two renders of one scene give equal bytes. The
 * fixture makes the surface, buildScene fills the world, step runs the engine once, and
 * renderFrame followed by readPixels delivers the image. Both tests share buildScene, so changing
 * an object, light or fog value there also changes what the stored image has to show.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "tests/support/GoldenImage.h"
#include "engine/render/WorldText.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

// Each call makes its own Standard material, so one shape's colour can't leak into another even
// where two of them use the same primitive.
GameObject* shape(const char* name, std::shared_ptr<Mesh> mesh, Vec3 pos, Vec3 scale, Color c) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(pos);
    g->transform()->setLocalScale(scale);
    g->addComponent<MeshFilter>()->setMesh(std::move(mesh));
    auto m = Material::create("Standard");
    m->setColor(c);
    g->addComponent<MeshRenderer>()->setSharedMaterial(m);
    return g;
}

class GoldenImageTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        Application::setScreen(180, 320, 320);
        // Has the same width and height as the screen set above, so layout in screen pixels
        // matches the image that is read back.
        surface_ = OffscreenSurface::create(180, 320);
    }
    void TearDown() override {
        // Released while the engine is still up, before the base fixture takes it down.
        surface_.reset();
        EngineTest::TearDown();
    }
    void buildScene() {
        GameObject* cam = GameObject::create("Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 3, -8});
        cam->transform()->setRotation(quatFromEuler({15, 0, 0}));
        cam->addComponent<Camera>();
        GameObject* sun = GameObject::create("Sun");
        sun->transform()->setRotation(quatFromEuler({50, -30, 0}));
        sun->addComponent<Light>()->intensity = 0.9f;
        // These are static settings, not part of an object in the scene. With the camera at z -8,
        // the box at z 0 lies 8 units ahead, just past the fog's start at 5, and FarBox at z 25
        // lies 33 ahead, near its end at 40.
        RenderSettings::fog = true;
        RenderSettings::fogColor = {0.8f, 0.85f, 0.9f, 1};
        RenderSettings::fogStartDistance = 5;
        RenderSettings::fogEndDistance = 40;
        shape("Ground", Primitives::plane(), {0, 0, 10}, {3, 1, 4}, {0.35f, 0.6f, 0.3f, 1});
        shape("Box", Primitives::box(), {-1.5f, 0.5f, 0}, {1, 1, 1}, {0.8f, 0.3f, 0.2f, 1});
        shape("Sphere", Primitives::sphere(), {0.2f, 0.6f, 1}, {1.2f, 1.2f, 1.2f}, {0.2f, 0.4f, 0.9f, 1});
        shape("Capsule", Primitives::capsule(), {1.8f, 1, 2}, {1, 1, 1}, {0.9f, 0.8f, 0.2f, 1});
        shape("Cylinder", Primitives::cylinder(), {-2, 1, 8}, {1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
        shape("FarBox", Primitives::box(), {3, 1, 25}, {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1});
        GameObject* text = GameObject::create("MoneyTF");
        text->transform()->setPosition({0, 2.6f, 1});
        auto* t = text->addComponent<WorldText>();
        t->text = "120";
        t->color = {1, 1, 0.3f, 1};
    }
    std::unique_ptr<OffscreenSurface> surface_;
};

TEST_F(GoldenImageTest, SmallSceneMatchesStoredImage) {
    // Stops here when creation gave null, since the calls below dereference the surface.
    ASSERT_TRUE(surface_) << "no offscreen GL ES 3 context";
    buildScene();
    step(1);
    // Over the scene, bottom-left: a half-transparent white bar.
    Batch2D::drawRect({10, 10, 60, 20}, {1, 1, 1, 0.6f});
    RenderPipeline::renderFrame(*surface_);
    std::vector<uint8_t> px;
    surface_->readPixels(px);
    // A fatal failure inside a helper returns from that helper alone; this macro makes it end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(
        wc::test::expectMatchesGolden(*surface_, px, "tests/engine/render/golden/scene.png", 200, "wildcall-golden-actual.png"));
    // Opaque everywhere: blending must not leave see-through pixels.
    for (size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(px[i], 255);
}

TEST_F(GoldenImageTest, TwoRendersGiveIdenticalPixels) {
    ASSERT_TRUE(surface_);
    buildScene();
    step(1);
    std::vector<uint8_t> a, b;
    RenderPipeline::renderFrame(*surface_);
    surface_->readPixels(a);
    RenderPipeline::renderFrame(*surface_);
    surface_->readPixels(b);
    EXPECT_EQ(a, b);
    // Six shapes and one text come to seven draws when each is drawn once.
    EXPECT_GT(RenderPipeline::drawCallsLastFrame(), 6);
}

}  // namespace
}  // namespace wc
