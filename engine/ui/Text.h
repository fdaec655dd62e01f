#pragma once
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace wc {

class Font;

// Drawn under the letters for contrast on any background.
enum class TextEffect { None, Outline, Shadow };

// A UTF-8 string drawn in the object's rectangle with a TrueType font; lines break at
// '\n' only and may run past the rectangle.
class Text : public Graphic {
public:
    static void registerType();

    const std::string& text() const { return text_; }
    void setText(const std::string& s) { text_ = s; }
    // A font asset ("fonts/DejaVuSans-Bold"); the default font when empty or unloadable.
    const AssetRef<Font>& font() const { return font_; }
    void setFont(const AssetRef<Font>& f) { font_ = f; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }

    // "effect", "effectColor", "effectDistance" (canvas units; outlines use x).
    TextEffect effect() const { return effect_; }
    void setEffect(TextEffect e) { effect_ = e; }
    const Color& effectColor() const { return effectColor_; }
    void setEffectColor(const Color& c) { effectColor_ = c; }
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 d) { effectDistance_ = d; }

    // Width of the longest line and height of all lines, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

protected:
    void build(const Color& color) const override;
    bool contentChanged() const override;

private:
    std::shared_ptr<Font> fontToUse() const;

    std::string text_;
    AssetRef<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    // What the last build showed.
    mutable std::string shownText_;
    mutable std::shared_ptr<Font> shownFont_;
    mutable int shownSize_ = 0;
    mutable TextAnchor shownAlignment_ = TextAnchor::UpperLeft;
    TextEffect effect_ = TextEffect::None;
    Color effectColor_{0, 0, 0, 0.75f};
    Vec2 effectDistance_{2, -2};
    mutable TextEffect shownEffect_ = TextEffect::None;
    mutable Color shownEffectColor_{0, 0, 0, 0};
    mutable Vec2 shownEffectDistance_{0, 0};
};

}  // namespace wc
