#include "engine/core/Assets.h"
#include "engine/render/IconLibrary.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class GeneratedImageTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
    }
    // Share of pixels with some alpha, and whether the colours vary.
    static float covered(const Texture& t, bool* varied = nullptr) {
        int n = 0;
        Color first = t.pixel(0, 0);
        bool v = false;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                Color c = t.pixel(x, y);
                n += c.a > 0.5f;
                v = v || std::abs(c.r - first.r) > 0.05f;
            }
        if (varied) *varied = v;
        return float(n) / float(t.width() * t.height());
    }
};

TEST_F(GeneratedImageTest, EveryGeneratedTextureAndIconHasAPicture) {
    for (const std::string& k : TextureGenerator::names()) {
        auto t = Assets::load<Texture>(k);
        ASSERT_TRUE(t) << k;
        float c = covered(*t);
        EXPECT_GT(c, 0.02f) << k;
        // Cards and sheets leave gaps for the cut-out and the particles.
        if (k.find("Leaves") != std::string::npos || k.find("Particles") != std::string::npos || k.find("GrassCard") != std::string::npos) {
            EXPECT_LT(c, 0.9f) << k;
        }
    }
    bool varied = false;
    covered(*Assets::load<Texture>("Generated/Ground"), &varied);
    EXPECT_TRUE(varied);
    EXPECT_EQ(Assets::load<Texture>("Generated/Rock")->wrap(), TextureWrap::Repeat);
    for (const std::string& n : IconLibrary::builtInNames()) {
        auto t = Assets::load<Texture>("icon:" + n);
        ASSERT_TRUE(t) << n;
        float c = covered(*t);
        EXPECT_GT(c, 0.05f) << n;
        EXPECT_LT(c, 0.9f) << n;
    }
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(GeneratedImageTest, IconShapesCutAndUnknownNamesAreReported) {
    auto ring = IconLibrary::fromShapes("ring", R"({"shapes": [{"circle": [0.5, 0.5, 0.4]}, {"circle": [0.5, 0.5, 0.2], "cut": true}]})", 64);
    ASSERT_TRUE(ring);
    EXPECT_LT(ring->pixel(32, 32).a, 0.1f);
    EXPECT_GT(ring->pixel(32, 50).a, 0.9f);
    EXPECT_LT(ring->pixel(2, 2).a, 0.1f);
    EXPECT_FALSE(Assets::load<Texture>("icon:nosuchicon"));
    EXPECT_FALSE(IconLibrary::fromShapes("bad", "[1, 2]"));
    EXPECT_GE(countProblems("nosuchicon"), 1);
}

}  // namespace
}  // namespace wc
