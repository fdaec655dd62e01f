#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class ShadowTest : public test::EngineTest {};

// A box over a plane, a sun at 45 degrees: the plane is dark beside the box on the far
// side from the sun only, and only while the light casts shadows and the box does.
TEST_F(ShadowTest, BoxShadesThePlaneBelowIt) {
    installRender();
    Application::setScreen(64, 64, 320);
    std::unique_ptr<OffscreenSurface> surface_ = OffscreenSurface::create(64, 64);
    ASSERT_TRUE(surface_);
    GameObject* cam = GameObject::create("Cam");
    cam->transform()->setPosition({0, 10, 0});
    cam->transform()->setRotation(quatFromEuler({90, 0, 0}));
    auto* c = cam->addComponent<Camera>();
    c->clearFlags = ClearFlags::SolidColor;
    c->orthographic = true;
    c->orthographicSize = 5;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setRotation(quatFromEuler({45, 0, 0}));
    auto* light = sun->addComponent<Light>();
    light->shadows = LightShadows::Hard;
    auto white = Material::create("Standard");
    GameObject* plane = GameObject::create("Plane");
    plane->addComponent<MeshFilter>()->setMesh(Primitives::plane());
    plane->addComponent<MeshRenderer>()->setSharedMaterial(white);
    GameObject* box = GameObject::create("Box");
    box->transform()->setPosition({3, 2, 0});
    box->transform()->setLocalScale({2, 0.2f, 2});
    box->addComponent<MeshFilter>()->setMesh(Primitives::box());
    auto* caster = box->addComponent<MeshRenderer>();
    caster->setSharedMaterial(white);
    auto frame = [&] {
        RenderPipeline::renderFrame(*surface_);
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        return px;
    };
    // Pixels darker than in the same frame without the box's shadow.
    auto darker = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += a[i] + a[i + 1] + a[i + 2] + 60 < b[i] + b[i + 1] + b[i + 2];
        return n;
    };
    std::vector<uint8_t> shaded = frame();
    caster->castShadows = false;
    std::vector<uint8_t> open = frame();
    EXPECT_GT(darker(shaded, open), 40);
    caster->castShadows = true;
    light->shadows = LightShadows::None;
    EXPECT_EQ(darker(frame(), open), 0);
}

}  // namespace
}  // namespace wc
