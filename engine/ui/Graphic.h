#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {

class RectTransform;

// Something drawn in an object's rectangle on a canvas: an image or a text. A graphic
// that is a raycast target takes touches over its rectangle, whatever its alpha (a
// fully transparent image blocks touches as well as a visible one).
class Graphic : public Component {
public:
    static void registerType();

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // A colour over `color` that a selectable's transition sets (white: none).
    const Color& tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const;

    // Queues the graphic on the 2D batch; `groupAlpha` comes from the canvas groups above.
    virtual void draw(float groupAlpha) const = 0;

    void onCreate() override;
    void onDestroy() override;

protected:
    // Colour times tint, with the groups' alpha.
    Color drawColor(float groupAlpha) const;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
};

}  // namespace wc
