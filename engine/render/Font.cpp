/*
 * Loads a TrueType font, bakes its glyphs into one atlas on demand and lays out text from them.
 * Measuring and layout both step through code points and ask glyph(), which bakes the range a
 * character falls in before searching the sorted list; draw() lays out line by line and queues the
 * quads. Even const calls can thus change glyphs_ and the atlas. A Glyph pointer holds only until
 * the next glyph() call, as baking can move the list.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdint>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Assets.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
constexpr int kAtlas = 1024;
// Pixel height at which glyphs are baked. Stored boxes and advances are divided by it, so they can
// be multiplied by the size asked for.
constexpr float kBakeSize = 56.f;
struct Range {
    int first, count;
};
// Pairs of first code point and count: {32, 95} covers 32 to 126. Baker::baked goes by the same
// index. The first range is the one load() bakes, and it must hold '?', the fallback glyph.
constexpr Range kRanges[] = {{32, 95}, {160, 224}, {0x400, 0x100}, {0x2010, 0x30}, {0x20AC, 1}};

std::string contentPath(const std::string& file) {
    if (!file.empty() && file[0] == '/') return file;
    return Assets::contentDir() + "/" + file;
}
}  // namespace

// The lead byte's high bits give the length. For C3 A9 that is 2: C3 leaves 3, and 3 * 64 + 0x29 =
// 233, 'é'. Bytes past the end read as 0, so a cut-off sequence fails the continuation test. `i`
// moves on by at least one, so callers' loops end.
int nextCodepoint(const std::string& s, size_t& i) {
    auto b = [&](size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
    unsigned c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0) {
        ++i;
        return '?';
    }
    unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        unsigned n = b(i + k);
        if ((n & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, as it may start the next
            // character.
            i += k;
            return '?';
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += len;
    return int(cp);
}

// The atlas fills a range at a time: ASCII when the font loads, each other range the
// first time one of its characters is drawn or measured, so loading costs a seventh of a
// full bake and scripts a text never uses cost nothing.
struct Font::Baker {
    // Points into Font::data_, so those bytes must not move or be freed while it is in use.
    stbtt_fontinfo info;
    // Stays open for the font's lifetime, so later ranges are packed beside earlier ones. It
    // writes straight into `alpha`, which must therefore keep its size.
    stbtt_pack_context pack;
    // Shared with the atlas texture, which remakes its pixels from it after dropping them.
    std::shared_ptr<std::vector<unsigned char>> alpha = std::make_shared<std::vector<unsigned char>>(size_t(kAtlas) * kAtlas);
    std::vector<bool> baked = std::vector<bool>(std::size(kRanges), false);
    bool packing = false;
    ~Baker() {
        if (packing) stbtt_PackEnd(&pack);
    }
};

// Defined here, where Baker is a complete type, as the unique_ptr needs it to destroy one.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& file) {
    std::string bytes, problem;
    if (!JsonLoad::readBytes(contentPath(file), bytes, problem)) {
        Log::error("font " + file + ": cannot open (" + problem + ")");
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->file_ = file;
    f->data_.assign(bytes.begin(), bytes.end());
    auto baker = std::make_unique<Baker>();
    stbtt_fontinfo& info = baker->info;
    if (f->data_.empty() || !stbtt_InitFont(&info, f->data_.data(), stbtt_GetFontOffsetForIndex(f->data_.data(), 0))) {
        Log::error("font " + file + ": not a TrueType font");
        return nullptr;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // Scales font units so that ascent minus descent is 1, the same measure of height the bake
    // uses.
    float em = stbtt_ScaleForPixelHeight(&info, 1.f);
    f->ascent_ = asc * em;
    f->descent_ = desc * em;
    f->lineGap_ = gap * em;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when the atlas
    // is filtered.
    baker->packing = stbtt_PackBegin(&baker->pack, baker->alpha->data(), kAtlas, kAtlas, 0, 1, nullptr) != 0;
    stbtt_PackSetOversampling(&baker->pack, 1, 1);
    f->baker_ = std::move(baker);
    f->bakeRange(0);
    return f;
}

void Font::bakeRange(size_t index) const {
    Baker& b = *baker_;
    if (b.baked[index] || !b.packing) return;
    // Marked before the packing, so a range is tried once whatever comes of it.
    b.baked[index] = true;
    const Range& r = kRanges[index];
    std::vector<stbtt_packedchar> pcs(size_t(r.count));
    stbtt_PackFontRange(&b.pack, data_.data(), 0, kBakeSize, r.first, r.count, pcs.data());
    for (int k = 0; k < r.count; ++k) {
        const stbtt_packedchar& p = pcs[size_t(k)];
        if (stbtt_FindGlyphIndex(&b.info, r.first + k) == 0) continue;  // not in the font
        Glyph g;
        g.codepoint = r.first + k;
        g.x0 = p.xoff / kBakeSize;
        g.x1 = p.xoff2 / kBakeSize;
        // The packer's y runs downward from the baseline, so signs flip and top and bottom swap:
        // yoff -42 and yoff2 0 become y0 = 0 and y1 = 0.75.
        g.y0 = -p.yoff2 / kBakeSize;
        g.y1 = -p.yoff / kBakeSize;
        g.u0 = p.x0 / float(kAtlas);
        g.u1 = p.x1 / float(kAtlas);
        // Atlas rows go top-first; uv v counts from the bottom.
        g.v0 = 1.f - p.y1 / float(kAtlas);
        g.v1 = 1.f - p.y0 / float(kAtlas);
        g.advance = p.xadvance / kBakeSize;
        glyphs_.push_back(g);
    }
    // Ranges are baked in the order text needs them, while glyph() does a binary search by code
    // point.
    std::sort(glyphs_.begin(), glyphs_.end(), [](const Glyph& x, const Glyph& y) { return x.codepoint < y.codepoint; });
    // Coverage only, drawn as white with that alpha, so the text colour tints it.
    if (atlas_) {
        atlas_->sourceChanged();
        return;
    }
    // Captures the shared pixels and the name, not the font, so it works after the font is gone.
    // It reads the buffer when called and so includes ranges baked later.
    auto remake = [alpha = b.alpha, name = file_ + "#atlas"] { return Texture::fromAlpha(kAtlas, kAtlas, alpha->data(), name); };
    atlas_ = remake();
    if (atlas_) atlas_->setSource(remake);
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> f;
    static std::string dir;
    // Loads again when the content directory has changed, or when the last attempt gave null.
    if (!f || dir != Assets::contentDir()) {
        dir = Assets::contentDir();
        f = load("fonts/DejaVuSans.ttf");
    }
    return f;
}

void Font::registerAssetLoader() {
    Assets::registerLoader<Font>([](const std::string& key) -> std::shared_ptr<Font> { return load(key + ".ttf"); });
    Assets::allowAhead<Font>();
}

const Font::Glyph* Font::glyph(int cp) const {
    if (baker_)
        for (size_t r = 0; r < std::size(kRanges); ++r)
            if (cp >= kRanges[r].first && cp < kRanges[r].first + kRanges[r].count) bakeRange(r);
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp, [](const Glyph& g, int c) { return g.codepoint < c; });
    if (it != glyphs_.end() && it->codepoint == cp) return &*it;
    // Falls back once: if '?' itself is missing the result is null, and callers skip the
    // character.
    if (cp != '?') return glyph('?');
    return nullptr;
}

float Font::layout(const std::string& text, float size, std::vector<GlyphQuad>& out) const {
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        int cp = nextCodepoint(text, i);
        if (cp == '\n') break;
        const Glyph* g = glyph(cp);
        if (!g) continue;
        // Blank glyphs such as the space add no quad but still move the pen. Quads are appended,
        // so the caller clears `out`.
        if (g->x1 > g->x0)
            out.push_back({{pen + g->x0 * size, g->y0 * size, (g->x1 - g->x0) * size, (g->y1 - g->y0) * size},
                           {g->u0, g->v0, g->u1 - g->u0, g->v1 - g->v0}});
        pen += g->advance * size;
    }
    return pen;
}

// Walks the text just as layout() does; the two must stay in step for their widths to agree.
float Font::measure(const std::string& text, float size) const {
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        int cp = nextCodepoint(text, i);
        if (cp == '\n') break;
        if (const Glyph* g = glyph(cp)) pen += g->advance * size;
    }
    return pen;
}

void Font::draw(const std::string& text, const Vec2& origin, float size, const Color& color, TextAlign align) const {
    std::vector<GlyphQuad> quads;
    Vec2 o = origin;
    size_t start = 0;
    // `<=` lets empty text, or the empty line after a final '\n', pass through once; the loop ends
    // at the break.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        quads.clear();
        float w = layout(line, size, quads);
        float dx = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w * 0.5f : -w;
        for (auto& q : quads)
            Batch2D::drawTexture({o.x + dx + q.rect.x, o.y + q.rect.y, q.rect.w, q.rect.h}, atlas_, color, q.uv);
        if (end == std::string::npos) break;
        start = end + 1;
        o.y -= lineHeight(size);
    }
}

}  // namespace wc
