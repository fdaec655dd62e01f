/*
 * Checks the queue of 2D vertices and draw commands, the font that fills it, and textures made
 * from bytes. The tests read commands() and vertices() directly and render no frame. The queue is
 * static and outlives a test, so the fixture clears it before each one.
 */
#include "engine/render/Batch2D.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class Batch2DTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Batch2D::clear();
    }
};

TEST_F(Batch2DTest, DrawsOfOneStateMergeAndSortByOrderStably) {
    Batch2D::setOrder(5);
    Batch2D::drawRect({0, 0, 10, 10}, Color::white());
    Batch2D::drawRect({10, 0, 10, 10}, Color::black());
    Batch2D::setOrder(-1);
    Batch2D::drawRect({0, 0, 1, 1}, Color::white());
    Batch2D::setOrder(5);
    Batch2D::drawRect({0, 0, 2, 2}, Color::white());
    ASSERT_EQ(Batch2D::commands().size(), 3u);
    // A rectangle is six vertices, so the first two, alike in order and texture, share one command
    // of 12.
    EXPECT_EQ(Batch2D::commands()[0].vertexCount, 12);
    auto sorted = Batch2D::sortedCommands();
    EXPECT_EQ(sorted[0].order, -1);
    EXPECT_EQ(sorted[1].firstVertex, 0);
    // The last rectangle has the first one's order but was queued after the -1 one, so it keeps
    // its own command, starting at 12 + 6 = 18. Equal orders keep the sequence in which they were
    // drawn.
    EXPECT_EQ(sorted[2].firstVertex, 18);
}

TEST_F(Batch2DTest, NestedClipsIntersectAndEmptyClipDropsDraws) {
    Batch2D::pushClip({0, 0, 100, 100});
    Batch2D::pushClip({50, 50, 100, 100});
    // This rectangle lies outside the clip but is still queued: only an empty clip drops a draw,
    // not a miss.
    Batch2D::drawRect({0, 0, 10, 10}, Color::white());
    ASSERT_TRUE(Batch2D::commands().back().clip.has_value());
    EXPECT_EQ(*Batch2D::commands().back().clip, Rect(50, 50, 50, 50));
    // 50..100 and 0..10 do not overlap, so the clip is empty and the next draw adds no command.
    Batch2D::pushClip({0, 0, 10, 10});
    Batch2D::drawRect({0, 0, 10, 10}, Color::white());
    EXPECT_EQ(Batch2D::commands().size(), 1u);
    Batch2D::popClip();
    Batch2D::popClip();
    Batch2D::popClip();
    EXPECT_FALSE(Batch2D::currentClip().has_value());
    // One pop more than there were pushes is reported and leaves the stack empty.
    Batch2D::popClip();
    EXPECT_EQ(countProblems("popClip"), 1);
}

TEST_F(Batch2DTest, TexturedQuadCarriesUvRectAndTrianglesRoundDownToWhole) {
    auto tex = Texture::renderTarget(4, 4);
    Batch2D::drawTexture({0, 0, 8, 8}, tex, Color::white(), {0.5f, 0, 0.5f, 0.5f});
    // Vertex 2 is the far corner: u = 0.5 + 0.5 and v = 0 + 0.5.
    EXPECT_EQ(Batch2D::vertices()[2].uv, Vec2(1.f, 0.5f));
    EXPECT_EQ(Batch2D::vertices()[2].pos, Vec2(8, 8));
    Vertex2D v[4] = {};
    // Four vertices hold one whole triangle, so the fourth is dropped. A null texture becomes the
    // white one, which leaves the vertex colours as they are.
    Batch2D::drawTriangles(v, 4, nullptr);
    EXPECT_EQ(Batch2D::commands().back().vertexCount, 3);
    EXPECT_EQ(Batch2D::commands().back().texture, Texture::white());
}

TEST_F(Batch2DTest, FontMeasuresAndQueuesGlyphs) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    float w10 = font->measure("Coins 120", 10), w20 = font->measure("Coins 120", 20);
    EXPECT_GT(w10, 20);
    EXPECT_NEAR(w20, 2 * w10, 0.01f);
    // Only the text before the line break is measured.
    EXPECT_EQ(font->measure("ab\ncdef", 10), font->measure("ab", 10));
    font->draw("Hi", {100, 100}, 32, Color::white(), TextAlign::Center);
    ASSERT_EQ(Batch2D::commands().size(), 1u);
    EXPECT_EQ(Batch2D::commands()[0].vertexCount, 12);
    EXPECT_EQ(Batch2D::commands()[0].texture, font->atlas());
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : Batch2D::vertices()) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    // The letters' edges are not exactly their advance widths, so the middle of the drawn quads
    // may be a few pixels off the anchor.
    EXPECT_NEAR((minX + maxX) / 2, 100, 3);
    EXPECT_FALSE(Font::load("fonts/Missing.ttf"));
    EXPECT_EQ(countProblems("Missing.ttf"), 1);
}

TEST_F(Batch2DTest, Utf8DecodingSurvivesMalformedBytes) {
    // A two-byte letter (U+0416), a byte that can never start a character, a plain z, and a
    // three-byte sequence cut off after two. Each bad piece gives one question mark, and the index
    // must still move on, or a caller's loop would never end.
    std::string s = "\xD0\x96\xFFz\xE2\x82";
    size_t i = 0;
    EXPECT_EQ(nextCodepoint(s, i), 0x416);
    EXPECT_EQ(nextCodepoint(s, i), '?');
    EXPECT_EQ(nextCodepoint(s, i), 'z');
    EXPECT_EQ(nextCodepoint(s, i), '?');
    EXPECT_GE(i, s.size());
}

TEST_F(Batch2DTest, TexturesFromBytesAndBadInput) {
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};  // top row: red, blue
    auto t = Texture::fromRGBA(2, 1, px);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixel(1, 0), Color(0, 0, 1, 128 / 255.f));
    // Reading past the edge gives a clear pixel and no report; the two problems counted below come
    // from the two failed loads.
    EXPECT_EQ(t->pixel(2, 0), Color::clear());
    EXPECT_FALSE(Texture::fromRGBA(0, 4, px));
    EXPECT_FALSE(Texture::fromPNG("Resources/Textures/Nope.png"));
    EXPECT_EQ(problems().size(), 2u);
}

}  // namespace
}  // namespace wc
