/*
 * Finds the graphics under a screen point by walking the renderer's own draw list backwards, so
 * hit order always matches what is seen on top. Enabled raycasters sit in a live list, and their
 * canvases decide which draw items may be hit.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace wc {

void UIRaycaster::registerType() { TypeRegistry::add<UIRaycaster>("UIRaycaster"); }

const std::vector<UIRaycaster*>& UIRaycaster::all() { return LiveList<UIRaycaster>::items(); }

Canvas* UIRaycaster::canvas() const { return gameObject() ? gameObject()->getComponentExact<Canvas>() : nullptr; }

void UIRaycaster::hits(const Vec2& p, const std::vector<const Canvas*>& canvases, std::vector<UIHit>& out) {
    out.clear();
    std::vector<UIDrawItem> items;
    UIRenderer::collect(items);
    // The last item is drawn on top, so it is tested first; its index becomes the hit's depth. The
    // index is signed so that the loop ends below zero and an empty list is skipped.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const UIDrawItem& it = items[size_t(i)];
        if (!it.blocksRaycasts || !it.graphic->raycastTarget()) continue;
        // An item carries its nearest enabled canvas, so graphics of a nested one do not match the
        // outer canvas.
        if (std::find(canvases.begin(), canvases.end(), it.canvas) == canvases.end()) continue;
        if (!it.graphic->rectTransform()->containsScreenPoint(p)) continue;
        out.push_back({it.graphic->gameObject(), it.graphic, it.sortingOrder, i});
    }
}

void UIRaycaster::raycast(const Vec2& screenPoint, std::vector<UIHit>& out) const {
    out.clear();
    if (!isActiveAndEnabled()) return;
    if (const Canvas* c = canvas()) hits(screenPoint, {c}, out);
}

void UIRaycaster::raycastAll(const Vec2& screenPoint, std::vector<UIHit>& out) {
    // Canvases are gathered first and searched in one pass, which keeps hits from different
    // canvases in a single draw order.
    std::vector<const Canvas*> canvases;
    for (auto* r : LiveList<UIRaycaster>::items())
        if (r->isActiveAndEnabled())
            if (const Canvas* c = r->canvas()) canvases.push_back(c);
    hits(screenPoint, canvases, out);
}

void UIRaycaster::onCreate() {
    if (!canvas()) gameObject()->addComponent<Canvas>();
}

void UIRaycaster::onEnable() { LiveList<UIRaycaster>::add(this); }

void UIRaycaster::onDisable() { LiveList<UIRaycaster>::remove(this); }
// The list holds raw pointers, so this one must be gone before the object is.
void UIRaycaster::onDestroy() { LiveList<UIRaycaster>::remove(this); }

}  // namespace wc
