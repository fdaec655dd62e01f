#include <functional>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SkyLayer.h"
#include "engine/render/Texture.h"
#include "tests/support/RenderTest.h"

namespace wc {
namespace {

// A haze quad over the sky, over a box and the ground behind it, a box in front of it, in linear fog:
// the sky's pass blending the quad in must give the picture of the quad's own draw.
class SkyLayerTest : public test::RenderTest {
protected:
    void SetUp() override {
        size_ = 128;
        RenderTest::SetUp();
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogStartDistance = 5;
        RenderSettings::fogEndDistance = 60;
        RenderSettings::fogColor = {0.9f, 0.8f, 0.7f, 1};
        GameObject* cam = GameObject::create("Cam");
        cam->transform()->setPosition({0, 1, -10});
        camera_ = cam->addComponent<Camera>();
        box({3, 1, 25}, Vec3(4), {0.2f, 0.6f, 0.2f, 1});
        box({-2.5f, 1, 2}, Vec3(1.5f), {0.6f, 0.2f, 0.2f, 1});
        // Ground through the quad's plane: only its far part lies behind the quad.
        box({0, -1.5f, 20}, {30, 1, 60}, {0.4f, 0.5f, 0.2f, 1});
        GameObject* g = GameObject::create("Haze");
        g->transform()->setPosition({0, 2, 15});
        g->transform()->setLocalEulerAngles({-90, 0, 0});
        g->transform()->setLocalScale({2, 1, 0.8f});
        g->addComponent<MeshFilter>()->setMesh(Primitives::plane());
        haze_ = g->addComponent<MeshRenderer>();
        auto m = Material::create("Unlit/Transparent");
        m->setColor({0.85f, 0.92f, 1, 0.35f});
        haze_->setSharedMaterial(m);
    }
    void TearDown() override {
        SkyLayer::enabled = true;
        RenderTest::TearDown();
    }
    void box(Vec3 pos, Vec3 size, Color c, const char* shader = "Unlit") {
        GameObject* g = GameObject::create("Box");
        g->transform()->setPosition(pos);
        g->transform()->setLocalScale(size);
        g->addComponent<MeshFilter>()->setMesh(Primitives::box());
        auto m = Material::create(shader);
        m->setColor(c);
        g->addComponent<MeshRenderer>()->setSharedMaterial(m);
    }
    std::vector<uint8_t> frame(bool folded) {
        SkyLayer::enabled = folded;
        RenderPipeline::renderFrame(*surface_);
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        return px;
    }
    bool folds() {
        PropertySet out;
        const Mesh& mesh = *haze_->drawMesh();
        return SkyLayer::fold(mesh, mesh.subMesh(0), haze_->drawMatrix(), *haze_->sharedMaterial(), nullptr,
                              camera_->worldToCameraMatrix(), camera_->projectionMatrix(), out);
    }
    // Pixels whose channels differ by more than one step, and how many differ at all.
    static std::pair<int, int> differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int far = 0, any = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
            far += d > 1;
            any += d > 0;
        }
        return {far, any};
    }
    Camera* camera_ = nullptr;
    MeshRenderer* haze_ = nullptr;
};

TEST_F(SkyLayerTest, QuadBlendedInTheSkyPassLooksAsItsOwnDraw) {
    std::vector<uint8_t> plain = frame(false), folded = frame(true);
    ASSERT_TRUE(folds());
    auto [far, any] = differences(plain, folded);
    // Rounding apart, only a pixel centre on the quad's outline may fall on the other side.
    EXPECT_LE(far, 8) << any << " differ at all";
    // A see-through box farther than the quad, over the opaque one: still blended under the quad.
    box({3, 1, 22}, Vec3(2), {0.9f, 0.9f, 0.2f, 0.5f}, "Transparent");
    auto [farBehind, anyBehind] = differences(frame(false), frame(true));
    EXPECT_LE(farBehind, 8) << anyBehind << " differ at all";
    // The scene shows the quad: without it the picture changes a lot.
    haze_->gameObject()->setActive(false);
    EXPECT_GT(differences(plain, frame(true)).first, size_ * size_ / 16);
}

TEST_F(SkyLayerTest, ThemeColourOfAFreshMaterialAndBlockColourReachTheSky) {
    auto own = Material::copy(*haze_->sharedMaterial());
    own->setColor("_Color", {1, 0.6f, 0.4f, 0.5f});
    haze_->setSharedMaterial(own);
    std::vector<uint8_t> plain = frame(false), folded = frame(true);
    EXPECT_LE(differences(plain, folded).first, 8);
    MaterialPropertyBlock block;
    block.setColor("_Color", {0.2f, 0.3f, 1, 0.6f});
    haze_->setPropertyBlock(block);
    std::vector<uint8_t> plainBlock = frame(false), foldedBlock = frame(true);
    EXPECT_LE(differences(plainBlock, foldedBlock).first, 8);
    EXPECT_GT(differences(folded, foldedBlock).first, size_ * size_ / 16);
}

TEST_F(SkyLayerTest, DrawsTheSkyCannotTakeAreLeftToThemselves) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"seen from behind (culled)", [&] {
             camera_->transform()->setPosition({0, 1, 40});
             camera_->transform()->setLocalEulerAngles({0, 180, 0});
         }},
        {"textured", [&] { haze_->sharedMaterial()->setTexture("_MainTex", Texture::white()); }},
        {"lit", [&] { haze_->sharedMaterial()->setShader(Shader::find("Transparent")); }},
        {"crossing the far plane", [&] { camera_->farClipPlane = 24; }},
        {"not flat", [&] { haze_->gameObject()->getComponent<MeshFilter>()->setMesh(Primitives::box()); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (i) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(folds()) << c.what;
        c.change();
        EXPECT_FALSE(folds()) << c.what;
        std::vector<uint8_t> plain = frame(false), folded = frame(true);
        EXPECT_EQ(differences(plain, folded).second, 0) << c.what;
    }
}

}  // namespace
}  // namespace wc
