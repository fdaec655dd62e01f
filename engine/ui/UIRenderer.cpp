/*
 * Builds the frame's flat draw list and draws it. A walk down from each active root canvas gathers
 * graphics into layers, carrying the combined canvas group effect along; the layers are then
 * sorted and joined back to front. Hit testing and dumps read the same list through collect().
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wc {

namespace {

struct Layer {
    int order;
    int sequence;
    std::vector<UIDrawItem> items;
};

class Walk {
public:
    std::vector<Layer> layers;

    // A root canvas, or a nested one with its own order, starts a layer of its own.
    void layer(Canvas* c, int order, const CanvasGroup::Effect& above) {
        layers.push_back({order, c->enableSequence(), {}});
        object(c->gameObject(), c, layers.size() - 1, above, true);
    }

private:
    // The effect is passed by value, so a group changes its own subtree and not its siblings. The
    // layer is passed as an index because a nested layer can grow the vector and move its
    // elements.
    void object(GameObject* go, Canvas* canvas, size_t layerIndex, CanvasGroup::Effect effect, bool layerRoot) {
        if (!go->activeInHierarchy()) return;
        // Objects without a rectangle hold no graphics of their own but may hold some below.
        if (auto* rt = go->getComponentExact<RectTransform>()) {
            const RectTransform::Parts& parts = rt->parts();
            // layerRoot keeps a canvas that has just started a layer from starting it again
            // without end. A nested canvas without its own order stays in the current layer but
            // becomes the canvas of the items below it.
            if (Canvas* c = parts.canvas.get(); !layerRoot && c && c->enabled()) {
                if (c->overrideSorting()) {
                    layer(c, c->sortingOrder(), effect);
                    return;
                }
                canvas = c;
            }
            for (auto& ref : parts.groups)
                if (CanvasGroup* g = ref.get(); g && g->enabled() && !g->isBeingDestroyed()) g->combine(effect);
            Layer& l = layers[layerIndex];
            for (auto& ref : parts.graphics)
                if (Graphic* g = ref.get(); g && g->enabled() && !g->isBeingDestroyed())
                    l.items.push_back({g, canvas, l.order, effect.alpha, effect.blocksRaycasts});
        }
        // Parents come before children and earlier siblings before later ones, so later ones draw
        // on top.
        for (int i = 0; i < go->childCount(); ++i) object(go->child(i), canvas, layerIndex, effect, false);
    }
};

}  // namespace

void UIRenderer::collect(std::vector<UIDrawItem>& out) {
    out.clear();
    Walk w;
    // Only groups above the root canvas are combined here; those on its own object are added by
    // the walk and would otherwise count twice.
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRoot())
            w.layer(c, c->sortingOrder(),
                    c->gameObject()->parent() ? CanvasGroup::effectOn(c->gameObject()->parent()) : CanvasGroup::Effect{});
    // Equal orders fall back to the enable sequence: orders 0, 5, 0 with sequences 1, 2, 3 draw as
    // 1, 3, 2.
    std::stable_sort(w.layers.begin(), w.layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (auto& l : w.layers) out.insert(out.end(), l.items.begin(), l.items.end());
}

void UIRenderer::draw() {
    std::vector<UIDrawItem> items;
    collect(items);
    // The batch's order is shared state, so it is put back for whatever draws next.
    int saved = Batch2D::order();
    for (auto& it : items) {
        Batch2D::setOrder(it.sortingOrder);
        it.graphic->draw(it.alpha);
    }
    Batch2D::setOrder(saved);
}

}  // namespace wc
