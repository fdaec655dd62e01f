/*
 * Checks when a texture lets its CPU pixels go, when it keeps them and how it gets them back for a
 * new graphics context. The tests draw a tiny image over the whole frame with Batch2D, render it
 * into an offscreen surface and read single pixels back. Replacing the surface through newContext
 * loses what the GPU held, so the next draw has to upload again, from the kept pixels or by
 * calling the texture's source. A font's atlas is put through the same steps.
 */
#include <memory>

#include "engine/core/Application.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

// A 2x2 image drawn over the whole 64x64 frame: each quarter shows one texel.
class TextureTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        // The screen has the size of the surface and of the rectangle in drawnAt, so one screen
        // unit is one pixel read back.
        Application::setScreen(64, 64, 320);
        newContext();
    }
    void TearDown() override {
        surface_.reset();
        EngineTest::TearDown();
    }
    // The old surface goes before the new one is made, so the two never exist together. A failed
    // ASSERT_TRUE leaves only this helper; the calling test runs on.
    void newContext() {
        surface_.reset();
        surface_ = OffscreenSurface::create(64, 64);
        ASSERT_TRUE(surface_);
    }
    // Pixel at x from the left, y from the bottom, after drawing `t` over the frame.
    Color drawnAt(const std::shared_ptr<Texture>& t, int x, int y) {
        Batch2D::drawTexture({0, 0, 64, 64}, t);
        RenderPipeline::renderFrame(*surface_);
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        // Rows come back top first with four bytes a pixel, so y is turned round: x = 10, y = 50
        // is row 13, at byte (13 * 64 + 10) * 4 = 3368.
        const uint8_t* p = &px[(size_t(63 - y) * 64 + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
    std::unique_ptr<OffscreenSurface> surface_;
};

// Rows top first: red, green over blue, white.
const uint8_t kQuad[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

TEST_F(TextureTest, DroppedCopyIsMadeAgainForANewContextAndAFilterChangeNeedsNoPixels) {
    int made = 0;
    Texture::Source source = [&made] {
        ++made;
        return Texture::fromRGBA(2, 2, kQuad);
    };
    auto t = source();
    // Building `t` went through the counter too; from here on `made` counts only the calls the
    // texture itself causes.
    made = 0;
    t->setFilter(TextureFilter::Nearest);
    t->setSource(source);
    EXPECT_TRUE(t->holdsPixels());
    EXPECT_EQ(drawnAt(t, 10, 50), Color(1, 0, 0, 1));
    EXPECT_FALSE(t->holdsPixels());  // the GPU has it now
    // Corners read one texel under either filter (clamped).
    t->setFilter(TextureFilter::Linear);
    EXPECT_EQ(drawnAt(t, 1, 62), Color(1, 0, 0, 1));
    EXPECT_EQ(drawnAt(t, 62, 1), Color::white());
    t->setWrap(TextureWrap::Repeat);
    t->setWrap(TextureWrap::Clamp);
    // Both wrap changes ended where they began, so the corner is still pure green, and `made` at 0
    // shows that no filter or wrap change asked for the pixels.
    EXPECT_EQ(drawnAt(t, 62, 62), Color(0, 1, 0, 1));
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(t->holdsPixels());

    newContext();
    t->setFilter(TextureFilter::Nearest);
    EXPECT_EQ(drawnAt(t, 10, 10), Color(0, 0, 1, 1));
    EXPECT_EQ(drawnAt(t, 50, 50), Color(0, 1, 0, 1));
    // Two draws cost one call: the first uploads the remade image and the second uses that upload.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(t->holdsPixels());
    // Reading the pixels makes them again too.
    EXPECT_EQ(t->pixel(1, 0), Color::white());
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// With no source the pixels could not be made again, so the copy outlives the upload and serves
// the next context.
TEST_F(TextureTest, PixelsWithoutASourceAreKeptAndSetPixelsWinsOverTheSource) {
    auto kept = Texture::fromRGBA(2, 2, kQuad);
    kept->setFilter(TextureFilter::Nearest);
    EXPECT_EQ(drawnAt(kept, 50, 10), Color::white());
    EXPECT_TRUE(kept->holdsPixels());
    EXPECT_EQ(kept->pixel(0, 1), Color(1, 0, 0, 1));  // the kept copy reads as before the upload
    newContext();
    EXPECT_EQ(drawnAt(kept, 50, 10), Color::white());
    // An odd number of rows: the middle one stays where it is.
    const uint8_t rows[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    // Three rows over 64 pixels are about 21 pixels high each, so y = 2, 32 and 61 fall in the
    // bottom, middle and top row.
    auto tall = Texture::fromRGBA(1, 3, rows);
    tall->setFilter(TextureFilter::Nearest);
    EXPECT_EQ(drawnAt(tall, 30, 2), Color(0, 0, 1, 1));
    EXPECT_EQ(drawnAt(tall, 30, 32), Color(0, 1, 0, 1));
    EXPECT_EQ(drawnAt(tall, 30, 61), Color(1, 0, 0, 1));
    EXPECT_EQ(tall->pixel(0, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(tall->pixel(0, 0), Color(0, 0, 1, 1));

    auto t = Texture::fromRGBA(2, 2, kQuad);
    t->setFilter(TextureFilter::Nearest);
    t->setSource([] { return Texture::fromRGBA(2, 2, kQuad); });
    const uint8_t black[16] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    t->setPixels(black);
    EXPECT_EQ(drawnAt(t, 10, 50), Color::black());
    newContext();
    // The source would give red at this spot; black shows that the pixels set later are the ones
    // uploaded again.
    EXPECT_EQ(drawnAt(t, 10, 50), Color::black());
}

TEST_F(TextureTest, AlphaImageDrawsWhiteWithItsCoverage) {
    // One coverage byte a texel, top row first: top left and bottom right are covered. pixel()
    // counts y from the bottom, so (0, 1) is the covered top left and (1, 1) the empty top right.
    const uint8_t alpha[4] = {255, 0, 0, 255};
    auto t = Texture::fromAlpha(2, 2, alpha);
    t->setFilter(TextureFilter::Nearest);
    t->setSource([&] { return Texture::fromAlpha(2, 2, alpha); });
    EXPECT_EQ(t->pixel(0, 1), Color::white());
    EXPECT_EQ(t->pixel(1, 1), Color(1, 1, 1, 0));
    // Over the black clear colour: white where covered, black where not.
    EXPECT_EQ(drawnAt(t, 10, 50), Color::white());
    EXPECT_EQ(drawnAt(t, 50, 50).r, 0.f);
    newContext();
    EXPECT_EQ(drawnAt(t, 50, 10), Color::white());
    EXPECT_EQ(drawnAt(t, 10, 10).g, 0.f);
}

TEST_F(TextureTest, SourceThatCannotMakeTheImageAgainDrawsTransparentWithOneLine) {
    auto t = Texture::fromRGBA(2, 2, kQuad, "Gone");
    t->setSource([] { return Texture::fromRGBA(1, 1, kQuad); });  // the wrong size now
    drawnAt(t, 10, 10);
    // The first draw uses the pixels `t` was made with, so a source of the wrong size goes
    // unreported until a new context needs it.
    EXPECT_TRUE(problems().empty());
    newContext();
    EXPECT_EQ(drawnAt(t, 10, 50), Color::black());
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems().front().find("Gone"), std::string::npos);
}

TEST_F(TextureTest, FontAtlasIsDrawnAgainForANewContextAndALaterRangeKeepsTheEarlierGlyphs) {
    auto font = Font::load("fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    std::shared_ptr<Texture> atlas = font->atlas();
    ASSERT_TRUE(atlas);
    // This has to be a copy: it is compared with the atlas after a new context and again after
    // more glyphs are added.
    const std::vector<uint8_t> ascii = atlas->pixels();
    drawnAt(atlas, 0, 0);
    EXPECT_FALSE(atlas->holdsPixels());
    newContext();
    drawnAt(atlas, 0, 0);
    EXPECT_FALSE(atlas->holdsPixels());
    EXPECT_EQ(atlas->pixels(), ascii);

    font->measure("\xd0\x96\xd1\x83\xd0\xba", 20);  // Cyrillic: its range is baked now
    // The atlas stays the same object when a range is added, so a pointer taken earlier still sees
    // the new glyphs.
    EXPECT_EQ(font->atlas(), atlas);
    const std::vector<uint8_t>& both = atlas->pixels();
    ASSERT_EQ(both.size(), ascii.size());
    // `covered` counts the bytes set before the second range, `kept` those of them left unchanged,
    // and `added` the bytes that were zero and now are not. Equal `kept` and `covered` mean the
    // new glyphs went into empty space only; `covered` above 0 rules out an empty atlas passing.
    size_t covered = 0, kept = 0, added = 0;
    for (size_t i = 0; i < ascii.size(); ++i) {
        covered += ascii[i] != 0;
        kept += ascii[i] != 0 && both[i] == ascii[i];
        added += ascii[i] == 0 && both[i] != 0;
    }
    EXPECT_GT(covered, 0u);
    EXPECT_EQ(kept, covered);
    EXPECT_GT(added, 0u);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

}  // namespace
}  // namespace wc
