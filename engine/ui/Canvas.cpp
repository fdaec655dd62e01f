/*
 * Keeps each active root canvas laid over the screen and works out how nested canvases relate. The
 * structure rests on parentCanvas: a canvas that finds no enabled canvas above it is a root, and
 * refresh does nothing for the others. For a root, refresh compares the screen size and scale with
 * those last laid out, then corrects the transform. Enabling a canvas puts it in the live list
 * that refreshAll walks.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace wc {
namespace {
int gSequence = 0;
}  // namespace

void Canvas::registerType() {
    TypeRegistry::add<Canvas>("Canvas")
        .field("overrideSorting", &Canvas::overrideSorting_)
        .field("sortingOrder", &Canvas::sortingOrder_)
        .field("scaleFactor", &Canvas::scaleFactor_);
}

const std::vector<Canvas*>& Canvas::all() { return LiveList<Canvas>::items(); }

void Canvas::refreshAll() {
    // A copy is walked, so the loop stays valid if a refresh changes the live list.
    std::vector<Canvas*> canvases = LiveList<Canvas>::items();
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled()) c->refresh();
}

Canvas* Canvas::parentCanvas() const {
    // The walk starts at the parent, so a canvas never finds itself, and it passes over disabled
    // canvases.
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->getComponentExact<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
    // With a root at order 5, a child set to 9 reports 5 until it overrides the sorting, then 9.
    if (overrideSorting_) return sortingOrder_;
    Canvas* p = parentCanvas();
    return p ? p->effectiveSortingOrder() : sortingOrder_;
}

Vec2 Canvas::screenSize() const { return {float(Application::screenWidth()), float(Application::screenHeight())}; }

float Canvas::scaleFactor() const {
    if (auto* s = gameObject() ? gameObject()->getComponentExact<CanvasScaler>() : nullptr; s && s->enabled())
        return s->scaleFor(screenSize());
    return scaleFactor_ > 0 ? scaleFactor_ : 1;
}

Vec2 Canvas::size() const {
    // After a refresh this is the size the tree was laid out for, which follows a screen change
    // only at the next refresh.
    if (refreshed_) return size_;
    return screenSize() / scaleFactor();
}

void Canvas::refresh() {
    if (!isRoot()) return;
    float s = scaleFactor();
    Vec2 sz = screenSize() / s;
    RectTransform* rt = RectTransform::of(gameObject());
    if (!refreshed_ || sz != size_ || s != scale_) {
        rt->changeLayout([&] {
            size_ = sz;
            scale_ = s;
            refreshed_ = true;
        });
    }
    Transform* t = transform();
    Vec3 center(screenSize() * 0.5f, 0.f);
    if (t->position() != center) t->setPosition(center);
    if (t->rotation() != Quat(1, 0, 0, 0)) t->setRotation(Quat(1, 0, 0, 0));
    Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3(1);
    // Dividing by the parent's scale makes the world scale come out as s: for s = 3 under a parent
    // scaled by 2, the local scale is 1.5.
    Vec3 local = Vec3(s) / parentScale;
    if (t->localScale() != local) t->setLocalScale(local);
}

void Canvas::onCreate() {
    RectTransform::of(gameObject());
    RectTransform::invalidateParts(gameObject());
}

void Canvas::onEnable() {
    sequence_ = ++gSequence;
    LiveList<Canvas>::add(this);
    refresh();
}

void Canvas::onDisable() { LiveList<Canvas>::remove(this); }
void Canvas::onDestroy() {
    LiveList<Canvas>::remove(this);
    RectTransform::invalidateParts(gameObject());
}

}  // namespace wc
