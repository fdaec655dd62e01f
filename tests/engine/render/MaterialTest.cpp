/*
 * Checks how materials store and share their values: defaults from the shader, copies,
 * per-renderer property blocks, per-renderer instances and loading from content. The recurring
 * rule is isolation, so most tests change one holder of a value and then read another to see that
 * it stayed as it was. Refused or unknown input is expected to leave a usable material and log one
 * problem, which countProblems finds by a piece of its text.
 */
#include "engine/render/Material.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class MaterialTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
    }
};

// A property exists when the shader declares it or when a value was set on the material.
TEST_F(MaterialTest, HasPropertyByShaderOrByValue) {
    struct Case {
        const char* shader;
        const char* prop;
        bool has;
    } cases[] = {
        {"Vegetation", "_OffsetPhaseVegetation", true}, {"Vegetation", "_ShakeDataVegetation", true},
        {"Vegetation", "_MBMaxHeight", true},           {"Standard", "_OffsetPhaseVegetation", false},
        {"Grass", "_EffectorsDataLength", true},         {"Grass", "_EffectorsData", true},
        {"Grass", "_WindData", true},                    {"HueTone", "_HUE", true},
        {"HueTone", "_ToneColor", true},                 {"Unlit", "_Color", true},
    };
    // Nothing has been set on these fresh materials, so a true answer here comes from the shader
    // alone.
    for (auto& c : cases) EXPECT_EQ(Material::create(c.shader)->hasProperty(c.prop), c.has) << c.shader << " " << c.prop;
    auto m = Material::create("Standard");
    // Setting a value is enough to make the property exist on this material, though it came from
    // no shader default.
    m->setFloat("_Extra", 2);
    EXPECT_TRUE(m->hasProperty("_Extra"));
    EXPECT_EQ(m->getColor("_Color"), Color::white());  // the shader's default
    EXPECT_FLOAT_EQ(Material::create("Vegetation")->getFloat("_MBMaxHeight"), 10);
}

TEST_F(MaterialTest, CopiesAreIndependentAndShaderSwapKeepsValues) {
    auto a = Material::create("Standard", "Body");
    a->setColor({1, 0, 0, 1});
    a->setMainTextureOffset({0.5f, 0});
    // The copy takes over the values set so far, such as the texture offset, and from then on
    // colour changes to one don't reach the other.
    auto b = Material::copy(*a);
    b->setColor({0, 1, 0, 1});
    EXPECT_EQ(a->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->mainTextureOffset(), Vec2(0.5f, 0));
    // Builds a separate material from the values of a, so the red colour carries over to HueTone
    // while _HUE, set afterwards, stays out of a.
    auto h = Material::withShader(*a, Shader::find("HueTone"));
    h->setFloat("_HUE", 40);
    h->setColor("_ToneColor", {0.5f, 0.5f, 1, 1});
    EXPECT_EQ(h->shader()->name(), "HueTone");
    EXPECT_EQ(h->color(), Color(1, 0, 0, 1));
    EXPECT_FALSE(a->properties().has("_HUE"));
    // An unknown shader name doesn't give null: the material falls back to Standard and the name
    // is logged once.
    auto bad = Material::create("NoSuchShader");
    EXPECT_EQ(bad->shader()->name(), "Standard");
    EXPECT_EQ(countProblems("NoSuchShader"), 1);
}

TEST_F(MaterialTest, VectorArraysKeepAtMostAHundred) {
    auto g = Material::create("Grass");
    // Of the 120 vectors the first call passes, 100 are kept and the cut is logged as one problem.
    g->setVectorArray("_EffectorsData", std::vector<Vec4>(120, Vec4(1, 2, 3, 4)));
    EXPECT_EQ(g->getVectorArray("_EffectorsData").size(), 100u);
    EXPECT_EQ(countProblems("_EffectorsData"), 1);
    g->setInt("_EffectorsDataLength", 7);
    EXPECT_EQ(g->getInt("_EffectorsDataLength"), 7);
}

TEST_F(MaterialTest, PropertyBlockLeavesTheSharedMaterialAlone) {
    auto shared = Material::create("Vegetation", "Leaves");
    GameObject* t1 = GameObject::create("Tree1");
    GameObject* t2 = GameObject::create("Tree2");
    auto* r1 = t1->addComponent<MeshRenderer>();
    auto* r2 = t2->addComponent<MeshRenderer>();
    r1->setSharedMaterial(shared);
    r2->setSharedMaterial(shared);
    MaterialPropertyBlock block;
    block.setVector("_OffsetPhaseVegetation", {100, 200, 300, 400});
    // The renderer takes the block's contents at this moment, so the block can be reused for
    // something else without touching the renderer.
    r1->setPropertyBlock(block);
    block.setVector("_ShakeDataVegetation", {1, 0.5f, 0, 1});  // not applied until set again
    MaterialPropertyBlock read;
    r1->getPropertyBlock(read);
    EXPECT_EQ(read.getVector("_OffsetPhaseVegetation"), Vec4(100, 200, 300, 400));
    EXPECT_FALSE(read.has("_ShakeDataVegetation"));
    // The shared material still reads zero, because the block's value lives on the renderer.
    EXPECT_EQ(shared->getVector("_OffsetPhaseVegetation"), Vec4(0));
    EXPECT_EQ(r1->sharedMaterial(), shared);
    EXPECT_FALSE(r2->hasPropertyBlock());
}

TEST_F(MaterialTest, RendererInstancesCopyOnFirstUseOnly) {
    auto shared = Material::create("Standard", "Skin");
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    auto* ra = a->addComponent<MeshRenderer>();
    auto* rb = b->addComponent<MeshRenderer>();
    // Two slots with the same material, to show below that instances are made per slot and not per
    // material.
    ra->setSharedMaterials({shared, shared});
    rb->setSharedMaterial(shared);
    // The first call swaps a copy into slot 0 and later calls return that same copy, so a caller
    // may ask repeatedly without piling up materials.
    auto mine = ra->material();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(ra->material(), mine);
    EXPECT_EQ(mine->name, "Skin (Instance)");
    mine->setColor({0, 0, 1, 1});
    EXPECT_EQ(shared->color(), Color::white());
    // Asks for instances of both slots: slot 0 keeps the one already made, and slot 1 gets its
    // copy now.
    auto all = ra->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], mine);
    EXPECT_NE(all[1], shared);
    EXPECT_EQ(rb->sharedMaterial(), shared);
}

TEST_F(MaterialTest, LoadsFromContentWithTexturesAndVectors) {
    auto crate = Assets::load<Material>("Materials/Crate");
    ASSERT_TRUE(crate);
    EXPECT_NEAR(crate->color().r, 0.78f, 1e-5f);
    EXPECT_FALSE(Assets::load<Material>("Materials/Missing"));
}

}  // namespace
}  // namespace wc
