#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class ParticleSheetTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        installParticles();
    }
};

TEST_F(ParticleSheetTest, FramesRunOverLifeAndQuadsTurn) {
    GameObject* g = GameObject::create("Fx");
    auto* p = g->addComponent<ParticleSystem>();
    p->rateOverTime = 0;
    p->shape = ParticleShape::Point;
    p->startSpeed = {0, 0};
    p->startLifetime = {1, 1};
    p->startRotation = {90, 90};
    p->texture.setPath("Generated/Particles/Smoke");
    p->blend = ParticleBlend::Additive;
    p->emit(1);
    const Mesh* m = p->buildBillboards({1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(m);
    // First frame of four: the left quarter of the sheet.
    for (const Vec2& uv : m->uv()) EXPECT_LE(uv.x, 0.25f + 1e-5f);
    // Turned a quarter: the first corner sits on the x axis side, not below-left.
    Vec3 c = (m->vertices()[0] + m->vertices()[2]) * 0.5f;
    Vec3 d = m->vertices()[0] - c;
    EXPECT_NEAR(std::abs(d.x), std::abs(d.y), 1e-4f);
    EXPECT_GT(d.x, 0.f);
    p->simulate(0.8f);  // 80 % of its life: the last frame
    m = p->buildBillboards({1, 0, 0}, {0, 1, 0});
    for (const Vec2& uv : m->uv()) EXPECT_GE(uv.x, 0.75f - 1e-5f);
    const Material& mat = p->drawMaterial();
    EXPECT_EQ(mat.shader()->blend(), BlendMode::Additive);
    EXPECT_EQ(mat.mainTexture().get(), p->texture.get());
}

}  // namespace
}  // namespace wc
