/*
 * Builds each interface tween from a getter and a setter lambda over the component and hands the
 * pair to Tweens::to with the end value and duration. The null check comes first, so the lambdas
 * are only built for an existing component.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wc {

namespace {
bool present(const void* target, const char* what) {
    if (!target) Log::warn(std::string("UITweens::") + what + " on a null component");
    return target != nullptr;
}
}  // namespace

Tween UITweens::fade(CanvasGroup* g, float alpha, float duration) {
    if (!present(g, "fade")) return {};
    // The lambdas hold the raw pointer and don't test it; passing g again as the last argument,
    // the target, ties the tween's life to the group.
    return Tweens::to<float>([g] { return g->alpha(); }, [g](const float& a) { g->setAlpha(a); }, alpha, duration, g);
}

Tween UITweens::fade(Graphic* g, float alpha, float duration) {
    if (!present(g, "fade")) return {};
    return Tweens::to<float>([g] { return g->alpha(); }, [g](const float& a) { g->setAlpha(a); }, alpha, duration, g);
}

Tween UITweens::color(Graphic* g, const Color& color, float duration) {
    if (!present(g, "color")) return {};
    return Tweens::to<Color>([g] { return g->color(); }, [g](const Color& c) { g->setColor(c); }, color, duration, g);
}

Tween UITweens::fillAmount(Image* image, float amount, float duration) {
    if (!present(image, "fillAmount")) return {};
    return Tweens::to<float>([image] { return image->fillAmount(); }, [image](const float& a) { image->setFillAmount(a); },
                             amount, duration, image);
}

}  // namespace wc
