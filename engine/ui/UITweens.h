#pragma once
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace wc {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of interface values. Each has its component as target, so Tweens::kill(group)
// and the like reach it and it dies quietly with the component; it takes its start
// value at its first update, unless `from` is used. A null component gives an inactive
// handle and a log line.
class UITweens {
public:
    static Tween fade(CanvasGroup* group, float alpha, float duration);
    // The alpha of an image's or a text's colour.
    static Tween fade(Graphic* graphic, float alpha, float duration);
    static Tween color(Graphic* graphic, const Color& color, float duration);
    static Tween fillAmount(Image* image, float amount, float duration);
};

}  // namespace wc
