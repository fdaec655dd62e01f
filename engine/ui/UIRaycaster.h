#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {

class Canvas;
class Graphic;

// One graphic under a screen point. Valid during the frame it was found in.
struct UIHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw position in the frame: higher draws later, on top
};

// Makes the graphics of the canvas on its object hit-testable for the event system
// (graphics of a nested canvas need a raycaster of their own). Hits are raycast-target
// graphics that are active and enabled, not under a canvas group that lets touches
// through, whose rectangle holds the point; alpha does not matter.
class UIRaycaster final : public Component {
public:
    static void registerType();
    // Enabled raycasters, in the order they were enabled.
    static const std::vector<UIRaycaster*>& all();

    Canvas* canvas() const;
    // Every hit of this raycaster's canvas at a screen point, topmost first.
    void raycast(const Vec2& screenPoint, std::vector<UIHit>& out) const;
    // Every hit of every enabled raycaster, topmost first.
    static void raycastAll(const Vec2& screenPoint, std::vector<UIHit>& out);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static void hits(const Vec2& p, const std::vector<const Canvas*>& canvases, std::vector<UIHit>& out);
};

}  // namespace wc
