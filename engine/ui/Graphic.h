#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/Batch2D.h"

namespace wc {

class RectTransform;
class Texture;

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
    // While its pose, rectangle, colour and content stay the same, the triangles it built
    // last are queued again instead of being laid out anew.
    void draw(float groupAlpha) const;

    void onCreate() override;
    void onDestroy() override;

protected:
    // Colour times tint, with the groups' alpha.
    Color drawColor(float groupAlpha) const;
    // Queues the graphic's triangles in `color` on the 2D batch.
    virtual void build(const Color& color) const = 0;
    // Records what a build reads besides pose, rectangle and colour; true when that
    // differs from the last record.
    virtual bool contentChanged() const = 0;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();

private:
    // The last build, as it went onto the batch.
    mutable std::vector<Vertex2D> built_;
    mutable std::shared_ptr<Texture> builtTexture_;
    mutable Mat4 builtMatrix_{0.f};
    mutable Rect builtRect_;
    mutable Color builtColor_;
    mutable bool hasBuild_ = false;
};

}  // namespace wc
