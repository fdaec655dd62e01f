#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace wc {
class Button;
}

namespace game {

// A button that shows one of three child looks (normal, pressed, disabled) instead of
// tinting one picture; each look may hold its own pictures and texts. It needs the
// engine button on the same object, whose own tint it switches off.
class ButtonStated : public wc::Component, public wc::PointerHandler {
public:
    wc::Ref<wc::GameObject> normalState;
    wc::Ref<wc::GameObject> pressedState;
    wc::Ref<wc::GameObject> disabledState;  // optional

    bool disabled() const { return disabled_; }
    // An unchanged value does nothing, so callers may set it every frame.
    void setDisabled(bool value);
    wc::Button* button() const { return button_.get(); }
    void setButton(wc::Button* b);

    // Once: takes the button and shows the look of the current state.
    void init();
    // Every direct child named `name` with a text, in each look.
    void setStatesTFText(const std::string& name, const std::string& text);
    // Every direct child with a text, in each look.
    void setStatesTFText(const std::string& text);
    // On the engine button's click; nothing when the object has none.
    void addOnClickListener(std::function<void()> handler);

    unsigned pointerEventMask() const override;
    void onPointerEvent(wc::PointerEventKind type, const wc::PointerEvent& e) override;

    void onCreate() override;

private:
    void setTexts(const std::string* name, const std::string& text);

    bool disabled_ = false;
    bool inited_ = false;
    wc::Ref<wc::Button> button_;
};

}  // namespace game
