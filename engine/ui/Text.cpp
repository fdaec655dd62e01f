/*
 * Measures a string and draws it as glyph quads, line by line, aligned within the object's
 * rectangle. Measuring and drawing share fontToUse and splitLines, so they agree on the font and
 * the line breaks. contentChanged compares the fields with the shown copies, which is why the
 * setters only store their value. build places each line in local space, then sends the corners
 * through the object's matrix to the 2D batch.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace wc {

namespace {
// An empty string gives one empty line, and a trailing break adds an empty last one: "a\n" gives
// "a" and "".
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = s.find('\n', start);
        lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}
}  // namespace

void Text::registerType() {
    TypeRegistry::enumeration<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
    TypeRegistry::enumeration<TextEffect>({{"None", TextEffect::None}, {"Outline", TextEffect::Outline}, {"Shadow", TextEffect::Shadow}});
    TypeRegistry::add<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text_)
        .field("font", &Text::font_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("effect", &Text::effect_)
        .field("effectColor", &Text::effectColor_)
        .field("effectDistance", &Text::effectDistance_);
}

// The default font can be null as well, so callers check the result.
std::shared_ptr<Font> Text::fontToUse() const {
    if (auto f = font_.shared()) return f;
    return Font::defaultFont();
}

float Text::preferredWidth() const {
    auto f = fontToUse();
    if (!f || fontSize_ <= 0) return 0;
    float w = 0;
    for (auto& line : splitLines(text_)) w = std::max(w, f->measure(line, float(fontSize_)));
    return w;
}

float Text::preferredHeight() const {
    auto f = fontToUse();
    if (!f || fontSize_ <= 0 || text_.empty()) return 0;
    return f->lineHeight(float(fontSize_)) * float(splitLines(text_).size());
}

// A true result also records the new state, so a second call right after it returns false: the
// caller must act on the first. shownFont_ shares ownership, so a new font cannot turn up at the
// old one's address and pass for it.
bool Text::contentChanged() const {
    std::shared_ptr<Font> font = fontToUse();
    bool changed = text_ != shownText_ || font != shownFont_ || fontSize_ != shownSize_ || alignment_ != shownAlignment_ ||
                   effect_ != shownEffect_ || !(effectColor_ == shownEffectColor_) || effectDistance_ != shownEffectDistance_;
    if (changed) {
        shownEffect_ = effect_;
        shownEffectColor_ = effectColor_;
        shownEffectDistance_ = effectDistance_;
        shownText_ = text_;
        shownFont_ = font;
        shownSize_ = fontSize_;
        shownAlignment_ = alignment_;
    }
    return changed;
}

void Text::build(const Color& c) const {
    auto f = fontToUse();
    if (!f || fontSize_ <= 0 || text_.empty()) return;
    const float size = float(fontSize_);
    const Rect r = rectTransform()->rect();
    const Vec2 a = anchorFraction(alignment_);
    const std::vector<std::string> lines = splitLines(text_);
    const float lineH = f->lineHeight(size);
    // The block runs from the first line's ascent to the last line's descent.
    const float blockH = f->ascent(size) - f->descent(size) + lineH * float(lines.size() - 1);
    // For that block in a rectangle 100 high with yMin -50, middle alignment gives -50 + 66 * 0.5
    // + 34 = 17, so the block spans -17 to 17. A block taller than the rectangle overflows below
    // when aligned to the top, and on both sides when centred.
    const float top = r.yMin() + (r.h - blockH) * a.y + blockH;
    const Mat4& m = transform()->localToWorldMatrix();

    // Copies of the letters under them: eight around for an outline, one for a shadow.
    std::vector<Vec2> offsets;
    // The diagonal copies use 0.7, about 1 / sqrt(2), to stay near distance d: for d = 2 they sit
    // at 1.4, 1.4, which is 1.98 away.
    float d = effectDistance_.x;
    if (effect_ == TextEffect::Outline)
        offsets = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d * 0.7f, -d * 0.7f}, {d * 0.7f, -d * 0.7f}, {-d * 0.7f, d * 0.7f}, {d * 0.7f, d * 0.7f}};
    else if (effect_ == TextEffect::Shadow)
        offsets = {effectDistance_};
    Color ec = effectColor_;
    // The effect fades with the letters: 0.75 at a text alpha of 0.5 gives 0.375.
    ec.a *= c.a;

    std::vector<GlyphQuad> quads;
    // One pass for each offset and a last one for the letters themselves, so an outline takes
    // nine. Each pass covers all the lines, which keeps copies from landing on top of a
    // neighbouring letter or line.
    for (size_t pass = 0; pass <= offsets.size(); ++pass) {
        bool main = pass == offsets.size();
        Vec2 off = main ? Vec2(0) : offsets[pass];
        float baseline = top - f->ascent(size);
        for (auto& line : lines) {
            quads.clear();
            float w = f->layout(line, size, quads);
            // Each line is aligned by its own width: 60 wide in a rectangle of 100, centred,
            // starts 20 from the left edge.
            float x = r.xMin() + (r.w - w) * a.x + off.x;
            for (auto& q : quads) {
                Vec2 corners[4];
                const Vec2 local[4] = {{q.rect.xMin(), q.rect.yMin()}, {q.rect.xMin(), q.rect.yMax()},
                                       {q.rect.xMax(), q.rect.yMax()}, {q.rect.xMax(), q.rect.yMin()}};
                // Rotation and scale go into the corners here; the resulting z is dropped.
                for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec4(x + local[i].x, baseline + off.y + local[i].y, 0, 1));
                Batch2D::drawQuad(corners, f->atlas(), main ? c : ec, q.uv);
            }
            baseline -= lineH;
        }
    }
}

}  // namespace wc
