/*
 * Swaps child objects to show a button as idle, held or disabled, and writes texts into all of
 * them together. The engine button handles the clicks, while pointer events change only the looks.
 * init() does its work once, called from onCreate() or from an earlier setDisabled().
 */
#include "game/hud/ButtonStated.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// A look that was not assigned is skipped.
void show(const wc::Ref<wc::GameObject>& go, bool on) {
    if (wc::GameObject* g = go.get()) g->setActive(on);
}
}  // namespace

void ButtonStated::onCreate() { init(); }

void ButtonStated::setButton(wc::Button* b) { button_.reset(b); }

void ButtonStated::init() {
    if (inited_) return;
    inited_ = true;
    button_.reset(getComponent<wc::Button>());
    // The three looks are the only feedback.
    if (wc::Button* b = button_.get()) b->setTransition(wc::SelectableTransition::None);
    show(normalState, true);
    show(pressedState, false);
    // This can already be true, since setDisabled() stores the value before it calls init().
    if (disabled_) {
        show(disabledState, true);
        show(normalState, false);
    } else {
        show(disabledState, false);
    }
}

void ButtonStated::setDisabled(bool value) {
    if (value == disabled_) return;
    disabled_ = value;
    // Needed before the next line: ahead of onCreate(), this is what finds the button.
    init();
    if (wc::Button* b = button_.get()) b->setInteractable(!value);
    show(normalState, !value);
    show(pressedState, false);
    show(disabledState, value);
}

unsigned ButtonStated::pointerEventMask() const {
    return wc::pointerBit(wc::PointerEventKind::Down) | wc::pointerBit(wc::PointerEventKind::Up);
}

void ButtonStated::onPointerEvent(wc::PointerEventKind type, const wc::PointerEvent&) {
    if (disabled_) return;
    // The mask asks for Down and Up only, so anything but Down is a release.
    const bool down = type == wc::PointerEventKind::Down;
    show(normalState, !down);
    show(pressedState, down);
}

void ButtonStated::setTexts(const std::string* name, const std::string& text) {
    for (const wc::Ref<wc::GameObject>* look : {&normalState, &pressedState, &disabledState}) {
        wc::GameObject* g = look->get();
        if (!g) continue;
        for (int i = 0; i < g->childCount(); ++i) {
            wc::GameObject* c = g->child(i);
            // A null name lets each child through, which is how the overload without a name
            // reaches all texts.
            if (name && c->name() != *name) continue;
            if (wc::Text* t = c->getComponent<wc::Text>()) t->setText(text);
        }
    }
}

void ButtonStated::setStatesTFText(const std::string& name, const std::string& text) { setTexts(&name, text); }

void ButtonStated::setStatesTFText(const std::string& text) { setTexts(nullptr, text); }

void ButtonStated::addOnClickListener(std::function<void()> handler) {
    // Lets a listener be added before init() has run.
    if (!button_) button_.reset(getComponent<wc::Button>());
    if (wc::Button* b = button_.get()) b->onClick().addListener(std::move(handler));
}

}  // namespace game
