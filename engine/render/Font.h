#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/math/Rect.h"

namespace wc {

class Texture;

// One laid-out glyph: where it goes relative to the text's origin (the left end of the
// baseline, y up, in pixels of the requested size) and its part of the atlas.
struct GlyphQuad {
    Rect rect;
    Rect uv;
};

enum class TextAlign { Left, Center, Right };

// A TrueType font (content/fonts/*.ttf), its glyphs baked into an atlas at a base size
// (a range of characters when first needed) and scaled to any size when drawn. Covers Latin, Latin-1, Latin Extended-A,
// Cyrillic and common punctuation; other characters draw as '?'. Text is UTF-8.
class Font {
public:
    // `file` is absolute or relative to content/. Null and one log line when unreadable.
    static std::shared_ptr<Font> load(const std::string& file);
    // content/fonts/DejaVuSans.ttf, loaded once.
    static std::shared_ptr<Font> defaultFont();
    // Also loadable as an asset: Assets::load<Font>("fonts/DejaVuSans-Bold") (key under
    // content/, no extension).
    static void registerAssetLoader();

    const std::string& file() const { return file_; }
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative: below the baseline
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

    // Width of one line (up to the first '\n') at `size` pixels.
    float measure(const std::string& text, float size) const;
    // Glyphs of one line from the origin; returns the advance (the line's width).
    float layout(const std::string& text, float size, std::vector<GlyphQuad>& out) const;

    // Queues the text on Batch2D: `origin` is the baseline's left end (Left), middle
    // (Center) or right end (Right), in screen pixels. Lines split at '\n' go downward.
    void draw(const std::string& text, const Vec2& origin, float size, const Color& color,
              TextAlign align = TextAlign::Left) const;

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

    struct Glyph {
        int codepoint;
        float x0, y0, x1, y1;  // box from the pen, y up, at size 1
        float u0, v0, u1, v1;
        float advance;
    };

    ~Font();

private:
    struct Baker;
    Font();
    // The glyph, its range baked first if it is not yet.
    const Glyph* glyph(int codepoint) const;
    void bakeRange(size_t index) const;

    std::string file_;
    std::vector<unsigned char> data_;
    mutable std::vector<Glyph> glyphs_;  // sorted by codepoint
    mutable std::unique_ptr<Baker> baker_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    mutable std::shared_ptr<Texture> atlas_;
};

// Next code point of UTF-8 text from `i` (advanced); malformed bytes give '?'.
int nextCodepoint(const std::string& s, size_t& i);

}  // namespace wc
