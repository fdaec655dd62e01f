#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/AnchoredPositionField.h"

namespace wc {

class Canvas;
class CanvasGroup;
class Graphic;

// The rectangle of an interface object, laid out against its parent's rectangle: the
// anchors mark a point or an area of the parent's rectangle, the size delta adds to the
// anchored area, and the pivot is the point of the rectangle that sits at the anchored
// position. The object's Transform stays the one truth of where it is: its local
// position is the pivot's place, written from the anchored position and read back when
// something else moved the transform (a tween, setPosition, a new parent). Later siblings
// draw on top of earlier ones.
//
// Under a screen-space canvas, world coordinates are screen pixels (origin bottom-left,
// y up). In content an interface object is placed by "anchoredPosition"; its entry's
// "position" only gives z.
class RectTransform final : public Component {
public:
    RectTransform();
    static void registerType();
    // The object's rectangle, added when missing (null for a null object).
    static RectTransform* of(GameObject* go);

    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(const Vec2& v);
    void setAnchorMax(const Vec2& v);
    void setAnchors(const Vec2& min, const Vec2& max);
    void setPivot(const Vec2& v);
    void setSizeDelta(const Vec2& v);
    void setAnchoredPosition(const Vec2& v);

    // In local space, relative to the pivot: x and y are the minimum corner.
    Rect rect() const;
    Vec2 size() const;
    // A new width (or height) over the current anchors; the other side is kept.
    void setWidth(float width);
    void setHeight(float height);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // From the bottom-left to the top-right corner: what the game's hit helpers compare
    // with the pointer in screen pixels.
    Rect worldRect() const;
    // Whether a screen point lies in the rectangle, through the full transform (rotated
    // and scaled rectangles too); left and bottom edges inside, right and top outside.
    bool containsScreenPoint(const Vec2& p) const;

    // The root canvas on this object, whose screen drives the rectangle; else null.
    Canvas* drivingCanvas() const;

    // What the interface reads of this object many times a frame, looked up again when
    // the parent or the number of components of either object changed, or when one of
    // the components it holds comes or goes (they call invalidateParts).
    struct Parts {
        const GameObject* parent = nullptr;
        size_t ownComponents = 0, parentComponents = 0;
        Ref<Canvas> canvas;
        Ref<RectTransform> parentRect;
        std::vector<Ref<Graphic>> graphics;
        std::vector<Ref<CanvasGroup>> groups;
        bool valid = false;
    };
    const Parts& parts() const;
    // The object's and its children's parts are looked up again at their next use.
    static void invalidateParts(GameObject* go);

    void onCreate() override;
    void onDestroy() override;

private:
    friend struct FieldIO<AnchoredPositionField>;
    friend class Canvas;
    Rect parentRect() const;
    Vec2 anchorPoint(const Rect& parent) const;
    void sync() const;
    void place() const;
    // A change of this rectangle's size or anchoring moves its descendants: their anchored
    // positions are read before the change and applied after it.
    void changeLayout(const std::function<void()>& change);
    static void syncTree(GameObject* go);
    static void placeTree(GameObject* go);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable AnchoredPositionField anchored_;
    mutable Vec2 written_{0, 0};  // the local x, y last written to the transform
    mutable bool placed_ = false;
    mutable Parts parts_;
};

}  // namespace wc
