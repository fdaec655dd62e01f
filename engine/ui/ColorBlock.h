#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace wc {

// The tints a selectable's colour transition puts on its target graphic, per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time

    static void describe(RecordBuilder<ColorBlock>& b) {
        b.field("normalColor", &ColorBlock::normalColor)
            .field("highlightedColor", &ColorBlock::highlightedColor)
            .field("pressedColor", &ColorBlock::pressedColor)
            .field("disabledColor", &ColorBlock::disabledColor)
            .field("colorMultiplier", &ColorBlock::colorMultiplier)
            .field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

}  // namespace wc
