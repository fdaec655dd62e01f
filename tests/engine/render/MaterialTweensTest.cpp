/*
 * Runs tweens on material values and checks them midway, at their ends and after their owner is
 * destroyed. Tweens move on only through step, at about 60 steps a second, so step counts here
 * stand for time.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class MaterialTweensTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installTween();
        installRender();
    }
};

TEST_F(MaterialTweensTest, ColourFadeFloatAndOffsetReachTheirEnds) {
    auto m = Material::create("HueTone");
    MaterialTweens::color(m, {0, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
    MaterialTweens::floatValue(m, "_HUE", 90, 0.5f).setEase(Ease::Linear);
    MaterialTweens::offset(m, {1, 2}, 0.5f);
    // 15 steps are about 0.25 s, half of the 0.5 s tweens: red goes from 1 to 0.5 and _HUE from 0
    // to 45. The offset has no linear ease set, so its middle isn't checked.
    step(15);
    EXPECT_NEAR(m->color().r, 0.5f, 0.05f);
    EXPECT_NEAR(m->getFloat("_HUE"), 45, 5);
    step(20);
    EXPECT_EQ(m->color(), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->getFloat("_HUE"), 90);
    EXPECT_EQ(m->mainTextureOffset(), Vec2(1, 2));
    // Fade moves alpha alone; the black reached before stays.
    MaterialTweens::fade(m, 0, 0.2f);
    step(20);
    EXPECT_EQ(m->color(), Color(0, 0, 0, 0));
}

TEST_F(MaterialTweensTest, DiesWithItsTarget) {
    auto m = Material::create("Standard");
    GameObject* g = GameObject::create("Door");
    auto* r = g->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    // The renderer passed last ties the tween's life to it, so destroying the object freezes the
    // value although the material lives on.
    MaterialTweens::vector(m, "_EmissionColor", {1, 1, 1, 1}, 1, r);
    step(6);
    Vec4 mid = m->getVector("_EmissionColor");
    Engine::destroy(g);
    step(30);
    EXPECT_EQ(m->getVector("_EmissionColor"), mid);
}

}  // namespace
}  // namespace wc
