/*
 * Turns pointer events and usability into a tint on one graphic. onPointerEvent records whether
 * the pointer is inside or down and passes usable clicks to onClick; targetTint picks the colour
 * for that state, and onUpdate polls it and fades the graphic towards it. Thanks to the polling,
 * setInteractable and changes in canvas groups need no notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace wc {

namespace {
Color lerp(const Color& a, const Color& b, float t) { return Color::fromVec(a.vec() + (b.vec() - a.vec()) * t); }
}  // namespace

void Selectable::registerType() {
    TypeRegistry::enumeration<SelectableTransition>({{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    TypeRegistry::add<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable_)
        .field("transition", &Selectable::transition_)
        .field("colors", &Selectable::colors_)
        .field("targetGraphic", &Selectable::targetGraphic_);
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::effectOn(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

void Selectable::setTargetGraphic(Graphic* g) {
    // The graphic being let go returns to white, as later updates tint only the new one.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->setTint(Color::white());
    targetGraphic_.reset(g);
    fadeTo_ = targetTint();
    if (g) g->setTint(fadeTo_);
}

void Selectable::setTransition(SelectableTransition t) {
    transition_ = t;
    fadeTo_ = targetTint();
    fadeTime_ = colors_.fadeDuration;
    if (Graphic* g = targetGraphic()) g->setTint(fadeTo_);
}

Color Selectable::targetTint() const {
    if (transition_ == SelectableTransition::None) return Color::white();
    // The first match wins: disabled, pressed, highlighted, normal. Exit leaves down_ set, so
    // dragging off shows normalColor and dragging back shows pressedColor.
    const Color& c = !isInteractable() ? colors_.disabledColor
                     : down_ && inside_ ? colors_.pressedColor
                     : inside_          ? colors_.highlightedColor
                                        : colors_.normalColor;
    // Alpha is scaled and clamped too: 0.8 with a multiplier of 2 gives 1.6, held to 1.
    return Color::fromVec(glm::clamp(c.vec() * colors_.colorMultiplier, Vec4(0), Vec4(1)));
}

void Selectable::onCreate() {
    if (!targetGraphic_) targetGraphic_.reset(getComponent<Graphic>());
}

void Selectable::onEnable() {
    // Shown in its state at once; only later changes fade.
    fadeTo_ = targetTint();
    if (Graphic* g = targetGraphic()) g->setTint(fadeTo_);
}

void Selectable::onUpdate() {
    Graphic* g = targetGraphic();
    if (!g) return;
    Color want = targetTint();
    if (want != fadeTo_) {
        // A change in mid-fade starts from the tint now shown, so the colour does not jump.
        fadeFrom_ = g->tint();
        fadeTo_ = want;
        fadeTime_ = 0;
    }
    if (g->tint() == fadeTo_) return;
    fadeTime_ += Time::unscaledDeltaTime();
    // With a duration of 0.1, 0.05 s of unscaled time gives t = 0.5; a duration of zero ends the
    // fade at once instead of dividing by it.
    float t = colors_.fadeDuration > 0 ? std::min(1.f, fadeTime_ / colors_.fadeDuration) : 1.f;
    g->setTint(lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::onDisable() {
    // Cleared so that enabling again does not start highlighted or pressed.
    inside_ = down_ = false;
    // A switched-off selectable leaves its graphic untinted.
    if (Graphic* g = targetGraphic()) g->setTint(Color::white());
    fadeTo_ = Color::white();
}

void Selectable::onPointerEvent(PointerEventKind type, const PointerEvent& e) {
    switch (type) {
        case PointerEventKind::Enter: inside_ = true; break;
        case PointerEventKind::Exit: inside_ = false; break;
        case PointerEventKind::Down: down_ = true; break;
        case PointerEventKind::Up: down_ = false; break;
        case PointerEventKind::Click:
            if (isInteractable()) onClick(e);
            break;
    }
}

}  // namespace wc
