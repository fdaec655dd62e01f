/*
 * Draws simple scenes into a small offscreen surface and reads single pixels back to check
 * shaders, property blocks, layer masks, render textures and the 2D batch. The helpers place a
 * camera at z -5 and boxes in front of it, renderFrame draws the cameras and the queued 2D shapes,
 * and at samples the result. Colours are compared exactly in most tests, which works because the
 * materials are unlit and their channels are 0 or 1.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/RenderTest.h"

namespace wc {
namespace {

// Unlit boxes on a black background, so colours read back exactly.
class RenderPassTest : public test::RenderTest {
protected:
    // The camera keeps its default rotation and looks along positive z, so a box with a smaller z
    // is nearer to it.
    Camera* camera(const char* name) {
        GameObject* g = GameObject::create(name);
        g->transform()->setPosition({0, 0, -5});
        auto* c = g->addComponent<Camera>();
        c->clearFlags = ClearFlags::SolidColor;
        c->backgroundColor = Color::black();
        return c;
    }
    MeshRenderer* box(const char* name, Vec3 pos, const std::shared_ptr<Material>& m, int layer = 0) {
        GameObject* g = GameObject::create(name);
        g->setLayer(layer);
        g->transform()->setPosition(pos);
        g->addComponent<MeshFilter>()->setMesh(Primitives::box());
        auto* r = g->addComponent<MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    }
    static std::shared_ptr<Material> unlit(Color c) {
        auto m = Material::create("Unlit");
        m->setColor(c);
        return m;
    }
    // Pixel at x from the left, y from the bottom.
    Color at(int x, int y) {
        // Reads the whole surface on each call, so it shows the latest rendered frame.
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        // Rows are stored from the top, hence the flip, and the numbers assume a 64x64 surface.
        // For x 20, y 32 the row is 31, the pixel 31 * 64 + 20 = 2004 and the byte offset 8016.
        const uint8_t* p = &px[(size_t(63 - y) * 64 + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

TEST_F(RenderPassTest, EveryBuiltInShaderLinks) {
    for (auto& n : Shader::names()) EXPECT_NE(Shader::find(n)->program(), 0u) << n;
    // The message is built just when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(RenderPassTest, VegetationBendsByShakeDataAndGrassIsPressedByEffectors) {
    camera("Cam");
    struct Case {
        const char* shader;
        MaterialPropertyBlock block;
    } cases[2] = {{"Vegetation", {}}, {"Grass", {}}};
    cases[0].block.setVector("_ShakeDataVegetation", {1, 0.8f, 0, 1});
    // One effector is given, and the length set next tells the shader how many entries to use.
    cases[1].block.setVectorArray("_EffectorsData", {{0, 1, 0, 3}});
    cases[1].block.setInt("_EffectorsDataLength", 1);
    for (auto& c : cases) {
        auto m = Material::create(c.shader);
        m->setFloat("_MBAmplitude", 0);  // no wind: only what the block asks for moves it
        MeshRenderer* plant = box("Plant", {0, 0, 0}, m);
        // A tall thin box, so that bending or pressing shifts enough of its outline to be counted.
        plant->transform()->setLocalScale({0.5f, 3, 0.5f});
        std::vector<uint8_t> still, moved;
        RenderPipeline::renderFrame(*surface_);
        surface_->readPixels(still);
        plant->setPropertyBlock(c.block);
        RenderPipeline::renderFrame(*surface_);
        surface_->readPixels(moved);
        int changed = 0;
        // Compares the red byte of each pixel and counts those that differ.
        for (size_t i = 0; i < still.size(); i += 4) changed += still[i] != moved[i];
        EXPECT_GT(changed, 20) << c.shader;
        // Removed at once, so the next shader's frames don't contain this plant as well.
        Engine::destroyImmediate(plant->gameObject());
    }
}

TEST_F(RenderPassTest, PropertyBlockColoursOneRendererOnly) {
    camera("Cam");
    auto shared = unlit(Color::white());
    MeshRenderer* left = box("Left", {-1.2f, 0, 0}, shared);
    box("Right", {1.2f, 0, 0}, shared);
    MaterialPropertyBlock b;
    b.setColor("_Color", {1, 0, 0, 1});
    left->setPropertyBlock(b);
    // Both boxes share one white material; the block turns the left one red, and the samples at x
    // 20 and 44 lie on either side of the middle.
    RenderPipeline::renderFrame(*surface_);
    EXPECT_EQ(at(20, 32), Color(1, 0, 0, 1));
    EXPECT_EQ(at(44, 32), Color::white());
    EXPECT_EQ(shared->color(), Color::white());
}

TEST_F(RenderPassTest, CameraDrawsOneLayerIntoATextureShownByThe2DBatch) {
    const int preview = Layers::nameToLayer("ShopPreview");
    // Has to come before the masks, since shifting by a negative layer is undefined.
    ASSERT_GE(preview, 0);
    Camera* main = camera("Main");
    main->cullingMask = ~(1u << preview);
    Camera* shop = camera("PreviewCam");
    shop->cullingMask = 1u << preview;
    auto target = Texture::renderTarget(32, 32);
    shop->setTargetTexture(target);
    // Nearer to the cameras than Level, so the main camera would show red in the middle if its
    // mask failed.
    box("Model", {0, 0, -3}, unlit({1, 0, 0, 1}), preview);
    box("Level", {0, 0, -2}, unlit({0, 1, 0, 1}));
    // The aspect comes from the 32x32 target, not from the surface.
    EXPECT_FLOAT_EQ(shop->aspect(), 1);
    // Queued while the texture is still undrawn; within the single frame below, the preview camera
    // fills it before the batch shows it. It covers x and y below 32, so the sample at 38 sees the
    // main camera's picture.
    Batch2D::drawTexture({0, 0, 32, 32}, target);
    RenderPipeline::renderFrame(*surface_);
    EXPECT_EQ(at(38, 38), Color(0, 1, 0, 1));  // the main camera skips the preview layer
    EXPECT_EQ(at(16, 16), Color(1, 0, 0, 1));  // the preview shows only its model
    EXPECT_EQ(at(1, 1), Color::black());
}

TEST_F(RenderPassTest, ClipRectAndSortingOrderOfThe2DBatch) {
    // The higher order is queued first on purpose: blue must still end up over red, so order
    // decides and not the sequence of calls.
    Batch2D::setOrder(2);
    Batch2D::drawRect({0, 0, 64, 64}, {0, 0, 1, 1});
    Batch2D::setOrder(1);
    Batch2D::drawRect({0, 0, 64, 64}, {1, 0, 0, 1});
    // The clip applies to shapes queued until popClip. The green square asks for the full surface
    // but shows just where x is below 10, so x 5 is green and x 30 stays blue.
    Batch2D::pushClip({0, 0, 10, 64});
    Batch2D::setOrder(3);
    Batch2D::drawRect({0, 0, 64, 64}, {0, 1, 0, 1});
    Batch2D::popClip();
    RenderPipeline::renderFrame(*surface_);
    EXPECT_EQ(at(5, 30), Color(0, 1, 0, 1));
    EXPECT_EQ(at(30, 30), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace wc
