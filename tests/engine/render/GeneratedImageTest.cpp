/*
 * Checks pictures made by code instead of loaded from image files: generated textures, icons from
 * built-in or JSON shapes, and the noise and painting of ShapeCanvas. The asset tests go through
 * Assets::load by name, as a game would, and look at how much of the picture is covered. The
 * canvas tests compare each result with a plain version of the same calculation written here.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/render/IconLibrary.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ShapeCanvas.h"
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
                // Only pixels more than half opaque count, so faint edges do not raise the share.
                n += c.a > 0.5f;
                // Compares the red channel alone with the first pixel, so a picture that varied
                // only in green or blue would pass as plain.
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
        // The lower limit catches an empty picture; the upper ones, where used, catch a picture
        // that filled its whole square.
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
    // At 64 pixels the ring runs from 12.8 to 25.6 pixels off the centre. The first point is in
    // the hole, the second 18 pixels out on the ring, and the third about 42 away in the corner.
    EXPECT_LT(ring->pixel(32, 32).a, 0.1f);
    EXPECT_GT(ring->pixel(32, 50).a, 0.9f);
    EXPECT_LT(ring->pixel(2, 2).a, 0.1f);
    EXPECT_FALSE(Assets::load<Texture>("icon:nosuchicon"));
    EXPECT_FALSE(IconLibrary::fromShapes("bad", "[1, 2]"));
    EXPECT_GE(countProblems("nosuchicon"), 1);
}

TEST_F(GeneratedImageTest, BadIconFilesGiveOneLineAndNoCrash) {
    std::string content = dataDir() + "/content";
    // Makes the icon folder and, in the same call, a directory where a file named folder.json
    // would be expected.
    std::filesystem::create_directories(content + "/Resources/Icons/folder.json");
    Assets::setContentDir(content);
    struct Case {
        const char* name;
        const char* text;  // null: the file is not written
        bool drawn;        // a picture comes back (the good shapes, or the built-in)
        const char* line;
    };
    const Case cases[] = {
        {"trunc", R"({"shapes": [)", false, "not valid JSON"},
        {"deep", nullptr, false, "nested deeper than"},
        {"folder", nullptr, false, "is a directory"},
        {"nonobject", R"({"shapes": [7, {"circle": [0.5, 0.5, 0.4]}]})", true, "/shapes/0: a shape must be an object"},
        {"cutword", R"({"shapes": [{"circle": [0.5, 0.5, 0.4], "cut": "yes"}]})", true, "/cut must be true or false"},
        {"hugestar", R"({"shapes": [{"star": [0.5, 0.5, 0.2, 0.4, 1e300]}]})", true, "out of range"},
        {"manyteeth", R"({"shapes": [{"teeth": [0.5, 0.5, 0.4, 1e9, 0.1]}]})", true, ""},
        {"coin", R"({"shapes": 3})", true, "needs {\"shapes\""},
        {"../../build", nullptr, false, "not an icon name"},
    };
    // Valid brackets nested 5000 deep: a parser that recursed without a limit could run out of
    // stack.
    std::ofstream(content + "/Resources/Icons/deep.json") << std::string(5000, '[') + std::string(5000, ']');
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the load reads it.
        if (c.text) std::ofstream(content + "/Resources/Icons/" + c.name + ".json") << c.text;
        size_t before = problems().size();
        auto t = Assets::load<Texture>(std::string("icon:") + c.name);
        EXPECT_EQ(t != nullptr, c.drawn) << c.name;
        // An empty text means that no particular message is asked for; the limit on the number of
        // lines still holds.
        if (*c.line) {
            ASSERT_GT(problems().size(), before) << c.name;
            EXPECT_NE(problems()[before].find(c.line), std::string::npos) << problems()[before];
        }
        // One line for the file and at most one for the failed asset, never a flood.
        EXPECT_LE(problems().size() - before, 2u) << c.name;
    }
}

// The noise wraps its lattice once a sample; its values are the plain formula's.
TEST_F(GeneratedImageTest, NoiseMatchesThePlainLatticeFormula) {
    auto hash = [](int x, int y, uint32_t seed) {
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
    };
    auto plain = [&](Vec2 p, int period, uint32_t seed) {
        Vec2 q = p * float(period);
        int x0 = int(std::floor(q.x)), y0 = int(std::floor(q.y));
        float fx = q.x - float(x0), fy = q.y - float(y0);
        // The second modulo is for negative cells: -1 % 3 is -1 in C++, and adding 3 before the
        // next % 3 gives 2, so the pattern also repeats left of zero.
        auto at = [&](int x, int y) { return hash(((x % period) + period) % period, ((y % period) + period) % period, seed); };
        // Eases the fraction so that the slope is zero at each lattice point and the cells join
        // without a visible edge; 0.5 stays 0.5.
        float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
        float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
        return a + (b - a) * sy;
    };
    // The steps do not divide a cell evenly, so samples land all over it, and the range covers
    // negative coordinates and several repeats. With period 1 all four corners are one lattice
    // point.
    for (int period : {1, 2, 3, 96})
        for (float y = -1.3f; y <= 1.3f; y += 0.037f)
            for (float x = -1.3f; x <= 1.3f; x += 0.041f) ASSERT_EQ(ShapeCanvas::noise({x, y}, period, 7), plain({x, y}, period, 7)) << period << " " << x << " " << y;
}

// Large images are painted in bands at once: every pixel once, as one pass paints it.
TEST_F(GeneratedImageTest, PaintCoversEveryPixelOnceInAnySize) {
    // The sizes include one pixel, an odd height, and an image far taller than wide, where uneven
    // bands could miss or repeat a row.
    for (auto [w, h] : {std::pair{1, 1}, {64, 64}, {130, 97}, {256, 256}, {3, 509}}) {
        ShapeCanvas c(w, h);
        // The colour depends on the position, so a pixel painted in the wrong place shows as well
        // as one missed.
        auto colour = [](Vec2 p) { return Color{ShapeCanvas::fbm(p, 4, 3, 5), p.x, p.y, 0.5f}; };
        c.paint(colour);
        auto t = c.texture("Bands");
        ASSERT_TRUE(t);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Colours are taken at pixel centres: in an image 64 wide, x = 0 is sampled at 0.5
                // / 64.
                Color want = colour({(float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)});  // pixel() counts rows up
                Color got = t->pixel(x, y);
                // Painted twice, the half-covering colour would cover three quarters.
                ASSERT_NEAR(got.a, 0.5f, 0.003f) << w << "x" << h << " at " << x << "," << y;
                ASSERT_NEAR(got.r, want.r, 0.003f) << w << "x" << h << " at " << x << "," << y;
                ASSERT_NEAR(got.g, want.g, 0.003f) << w << "x" << h << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace wc
