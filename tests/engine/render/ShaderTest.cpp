#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <regex>

#include "engine/core/AheadWork.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Loader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/RenderTest.h"

namespace wc {
namespace {

class ShaderTest : public test::RenderTest {
protected:
    ShaderTest() { size_ = 16; }
};

// Vectors of the vertex stage's active uniforms (a mat4 takes four, a mat3 three, any
// other value one, arrays one per element).
int vertexVectors(const Shader& s, const std::string& vertexSource) {
    int n = 0;
    for (const Shader::Uniform& u : s.uniforms()) {
        if (!std::regex_search(vertexSource, std::regex("uniform \\w+ " + u.name + "\\b"))) continue;
        int rows = u.type == GL_FLOAT_MAT4 ? 4 : u.type == GL_FLOAT_MAT3 ? 3 : 1;
        n += rows * u.size;
    }
    return n;
}

// Every shader, Grass with its hundred effectors too, fits the 256 vertex uniform vectors
// any GLES3 device has.
TEST_F(ShaderTest, ShadersFitTheSmallestVertexUniformSpace) {
    for (const Shader::Source& src : Shader::library()) {
        const Shader& s = *Shader::find(src.name);
        ASSERT_NE(s.program(), 0u) << src.name;
        EXPECT_LE(vertexVectors(s, src.vertex), 256) << src.name;
    }
}

// Each shadow and fog mode of a lit shader is a program of its own that reads only what
// that mode needs; shaders reading neither have no variants, and a variant's variants
// lead back to the same programs.
TEST_F(ShaderTest, VariantsPerShadowAndFogMode) {
    const Shader& standard = *Shader::find("Standard");
    const Shader& soft = standard.variant(2, 1);
    EXPECT_NE(&soft, &standard);
    EXPECT_EQ(&standard.variant(0, 0), &standard);
    EXPECT_EQ(&soft.variant(0, 1), &standard.variant(0, 1));
    struct Case {
        int shadow, fog;
        bool shadowMap, fogColor;
    };
    for (Case c : {Case{0, 0, false, false}, Case{2, 1, true, true}, Case{1, 3, true, true}, Case{0, 2, false, true}}) {
        const Shader& v = standard.variant(c.shadow, c.fog);
        ASSERT_NE(v.program(), 0u) << c.shadow << " " << c.fog;
        EXPECT_EQ(v.engineLocations().shadowMap >= 0, c.shadowMap) << c.shadow << " " << c.fog;
        EXPECT_EQ(v.engineLocations().fogColor >= 0, c.fogColor) << c.shadow << " " << c.fog;
    }
    // Unlit reads fog only; the depth caster neither.
    const Shader& unlit = *Shader::find("Unlit");
    EXPECT_EQ(&unlit.variant(2, 1), &unlit.variant(0, 1));
    const Shader& caster = *Shader::find("Hidden/DepthCaster");
    EXPECT_EQ(&caster.variant(2, 3), &caster);
}

// A material without a texture draws through a program that reads none (the white one
// would change nothing); shaders that never read one have no such form.
TEST_F(ShaderTest, UntexturedVariantReadsNoTexture) {
    const Shader& standard = *Shader::find("Standard");
    const Shader& plain = standard.variant(2, 1, false);
    const Shader& textured = standard.variant(2, 1);
    EXPECT_NE(&plain, &textured);
    EXPECT_EQ(&plain.variant(0, 1, false), &standard.variant(0, 1, false));
    ASSERT_NE(plain.program(), 0u);
    ASSERT_NE(textured.program(), 0u);
    EXPECT_EQ(plain.uniformLocation("_MainTex"), -1);
    EXPECT_GE(textured.uniformLocation("_MainTex"), 0);
    const Shader& caster = *Shader::find("Hidden/DepthCaster");
    EXPECT_EQ(&caster.variant(0, 0, false), &caster);
}

// A material read from a file, loaded or read ahead, wants its form: linked by the next
// render step, before a frame draws it (a cut-out one its caster too); forms nothing
// wants stay unlinked.
TEST_F(ShaderTest, MaterialFilesWantTheirFormsLinkedAhead) {
    Shader::linkWanted(1e6f);
    const Shader& fog = Shader::find("Unlit/Transparent")->variant(2, 1, false, 1);  // untextured
    const Shader& fogTextured = Shader::find("Unlit/Transparent")->variant(2, 1, true, 1);
    const Shader& leaves = Shader::find("Cutout")->variant(2, 1, true, 1);
    const Shader& caster = *Shader::find("Hidden/ShadowCaster");
    ASSERT_FALSE(fog.linked());
    ASSERT_FALSE(leaves.linked());
    ASSERT_FALSE(caster.linked());
    ASSERT_TRUE(Assets::load<Material>("Materials/VerticalFog"));
    Assets::loadAhead<Material>("Materials/GeneratedLeaves");
    AheadWork::help(std::chrono::steady_clock::now() + std::chrono::seconds(5));
    AheadWork::settle();
    EXPECT_FALSE(fog.linked());
    RenderSurface::setCurrent(surface_.get());
    step(4);  // a few milliseconds' linking a frame
    RenderSurface::setCurrent(nullptr);
    EXPECT_TRUE(fog.linked());
    EXPECT_TRUE(leaves.linked());
    EXPECT_TRUE(caster.linked());
    EXPECT_FALSE(fogTextured.linked());
    EXPECT_TRUE(Shader::linkWanted(0));
}

// A scene that keeps soft shadows near the camera links the opaque shaders' hard-tap forms
// beside the usual ones, also of the forms linked before it came in; without the reach none link.
TEST_F(ShaderTest, SoftShadowReachLinksTheHardFormsAhead) {
    const Shader& standard = *Shader::find("Standard");
    const Shader& hard = standard.variant(1, 1, true, 1);
    const Shader& hardPlain = standard.variant(1, 1, false, 1);
    standard.want(true);
    Shader::linkWanted(1e6f);
    ASSERT_TRUE(standard.variant(2, 1, true, 1).linked());
    EXPECT_FALSE(hard.linked());
    Scene* scene = SceneManager::createScene("Level");
    auto level = nlohmann::json::parse(R"({"roots": [{"name": "RenderSettings", "components": [
        {"type": "SceneRenderSettings", "softShadowReach": 10}]}]})");
    ASSERT_TRUE(Loader::buildScene(scene, level, "level"));
    EXPECT_EQ(RenderSettings::softShadowReach, 10);
    EXPECT_FALSE(hard.linked());
    Shader::linkWanted(1e6f);
    EXPECT_TRUE(hard.linked());
    // A material loaded now gets both forms at once; transparent ones keep the soft taps.
    standard.want(false);
    const Shader& glass = *Shader::find("Transparent");
    glass.want(true);
    Shader::linkWanted(1e6f);
    EXPECT_TRUE(hardPlain.linked());
    EXPECT_TRUE(glass.variant(2, 1, true, 1).linked());
    EXPECT_FALSE(glass.variant(1, 1, true, 1).linked());
}

}  // namespace
}  // namespace wc
