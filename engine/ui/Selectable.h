#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandler.h"

namespace wc {

class Graphic;

enum class SelectableTransition { None, ColorTint };

// The shared part of buttons, toggles and input fields: whether it can be used, and a
// colour tint on its target graphic that follows the pointer (normal, highlighted while
// the finger is over it, pressed, disabled). It is usable when it is interactable and
// every canvas group above allows interaction.
class Selectable : public Component, public PointerHandler {
public:
    static void registerType();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by the canvas groups above.
    bool isInteractable() const;

    SelectableTransition transition() const { return transition_; }
    // Switching the transition off takes the tint away at once.
    void setTransition(SelectableTransition t);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; }
    // The graphic that is tinted; by default the one on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    unsigned pointerEventMask() const override { return kAllPointerEvents; }
    void onPointerEvent(PointerEventKind type, const PointerEvent& e) override;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

protected:
    // A click released over the selectable while it is usable.
    virtual void onClick(const PointerEvent&) {}

private:
    Color targetTint() const;

    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool inside_ = false, down_ = false;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeTime_ = 0;
};

}  // namespace wc
