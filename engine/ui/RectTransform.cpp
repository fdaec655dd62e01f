/*
 * Derives a rectangle from its parent's through anchors, pivot and size delta, and keeps the
 * anchored position in step with the transform's local position. Other code may move the transform
 * directly, so two operations work as a pair: sync reads such a move back into the anchored
 * position, and place writes the anchored position out to the transform. The last position written
 * or read tells them whether something else moved it. Layout changes sync the subtree, apply the
 * change, then place the subtree. An enabled root canvas supplies its own size and is left where
 * it is.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace wc {

void FieldIO<AnchoredPositionField>::read(AnchoredPositionField& v, const json& j, LoadContext& c) {
    FieldIO<Vec2>::read(v.value, j, c);
    v.copied = false;
}

json FieldIO<AnchoredPositionField>::write(const AnchoredPositionField& v) {
    // Asks the owner, so a move made through the transform is included in what is saved.
    return FieldIO<Vec2>::write(v.owner ? v.owner->anchoredPosition() : v.value);
}

void FieldIO<AnchoredPositionField>::copy(const AnchoredPositionField& s, AnchoredPositionField& d, const CloneMap&) {
    d.value = s.owner ? s.owner->anchoredPosition() : s.value;
    // Makes the first sync take the position from the transform instead of moving it. The owner is
    // not copied, so the new field keeps pointing at its own RectTransform.
    d.copied = true;
}

RectTransform::RectTransform() { anchored_.owner = this; }

void RectTransform::registerType() {
    TypeRegistry::add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchored_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform* RectTransform::of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->getComponentExact<RectTransform>()) return r;
    return go->addComponent<RectTransform>();
}

// Caches component lookups for this object and its parent. They are looked up again when the
// parent or either component count differs, or after invalidateParts clears the flag.
const RectTransform::Parts& RectTransform::parts() const {
    GameObject* go = gameObject();
    GameObject* p = go->parent();
    size_t own = go->components().size(), theirs = p ? p->components().size() : 0;
    Parts& l = parts_;
    if (l.valid && l.parent == p && l.ownComponents == own && l.parentComponents == theirs) return l;
    l.parent = p;
    l.ownComponents = own;
    l.parentComponents = theirs;
    l.canvas.reset(go->getComponentExact<Canvas>());
    l.parentRect.reset(p ? p->getComponentExact<RectTransform>() : nullptr);
    l.graphics.clear();
    for (Graphic* g : go->getComponents<Graphic>()) l.graphics.emplace_back(g);
    l.groups.clear();
    for (CanvasGroup* g : go->getComponents<CanvasGroup>()) l.groups.emplace_back(g);
    l.valid = true;
    return l;
}

void RectTransform::invalidateParts(GameObject* go) {
    if (!go) return;
    if (auto* rt = go->getComponentExact<RectTransform>()) rt->parts_.valid = false;
    // Children cache this object's RectTransform as their parent rectangle, so their lookups go
    // stale too.
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* rt = go->child(i)->getComponentExact<RectTransform>()) rt->parts_.valid = false;
}

Canvas* RectTransform::drivingCanvas() const {
    if (!gameObject()) return nullptr;
    Canvas* c = parts().canvas.get();
    return c && c->enabled() && c->isRoot() ? c : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* pr = gameObject() ? parts().parentRect.get() : nullptr;
    return pr ? pr->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    if (Canvas* c = drivingCanvas()) return c->size();
    Rect pr = parentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of -20, the width is 400 -
    // 20 = 380.
    return pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    if (Canvas* c = drivingCanvas()) {
        Vec2 s = c->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    Vec2 s = size();
    // The pivot is the local origin: width 200 with pivot 0.25 spans -50 to 150.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorPoint(const Rect& parent) const {
    // The pivot picks a point between the anchors. In a parent spanning -400 to 400, anchors 0.25
    // and 0.75 with pivot 0 give -400 + 800 * 0.25 = -200.
    Vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.position() + parent.size() * a;
}

void RectTransform::place() const {
    placed_ = true;
    if (drivingCanvas() || !transform()) return;
    Vec2 p = anchorPoint(parentRect()) + anchored_.value;
    Vec3 lp = transform()->localPosition();
    // Skips the write when x and y already match; z is kept as it was.
    if (lp.x != p.x || lp.y != p.y) transform()->setLocalPosition({p.x, p.y, lp.z});
    written_ = p;
}

void RectTransform::sync() const {
    if (!transform() || drivingCanvas()) return;
    Vec3 lp = transform()->localPosition();
    // Values that were set or loaded but not yet applied win over the transform's position on the
    // first sync.
    if (!placed_ && !anchored_.copied) {
        place();
        return;
    }
    // Still where it was last written or read, so the anchored position is current.
    if (placed_ && lp.x == written_.x && lp.y == written_.y) return;
    // Moved by something else (or a fresh copy, which sits where its original was).
    anchored_.value = Vec2(lp.x, lp.y) - anchorPoint(parentRect());
    anchored_.copied = false;
    written_ = Vec2(lp.x, lp.y);
    placed_ = true;
}

void RectTransform::syncTree(GameObject* go) {
    if (auto* r = go->getComponentExact<RectTransform>()) r->sync();
    for (int i = 0; i < go->childCount(); ++i) syncTree(go->child(i));
}

void RectTransform::placeTree(GameObject* go) {
    if (auto* r = go->getComponentExact<RectTransform>()) r->place();
    for (int i = 0; i < go->childCount(); ++i) placeTree(go->child(i));
}

void RectTransform::changeLayout(const std::function<void()>& change) {
    if (!gameObject()) {
        change();
        return;
    }
    // Outside moves must be read back under the old anchors, pivot and sizes; after the change the
    // same local position would give a different anchored position. Descendants are included
    // because their anchor points depend on this rectangle.
    syncTree(gameObject());
    change();
    placeTree(gameObject());
}

void RectTransform::onCreate() {
    invalidateParts(gameObject());
    // Place the whole tree now, hidden parts included, so that other components' creation
    // steps read final positions.
    syncTree(gameObject());
}

void RectTransform::onDestroy() { invalidateParts(gameObject()); }

Vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchored_.value;
}

void RectTransform::setAnchoredPosition(const Vec2& v) {
    sync();
    // An equal value still has to be placed if the transform was never written.
    if (anchored_.value == v && placed_) return;
    anchored_.value = v;
    place();
}

void RectTransform::setAnchorMin(const Vec2& v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(const Vec2& v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(const Vec2& min, const Vec2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    changeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(const Vec2& v) {
    if (v == pivot_) return;
    changeLayout([&] { pivot_ = v; });
}

void RectTransform::setSizeDelta(const Vec2& v) {
    if (v == sizeDelta_) return;
    changeLayout([&] { sizeDelta_ = v; });
}

void RectTransform::setWidth(float width) {
    // Solves size() for the delta: when the anchors span 400, a width of 380 stores -20.
    float anchored = parentRect().w * (anchorMax_.x - anchorMin_.x);
    setSizeDelta({width - anchored, sizeDelta_.y});
}

void RectTransform::setHeight(float height) {
    float anchored = parentRect().h * (anchorMax_.y - anchorMin_.y);
    setSizeDelta({sizeDelta_.x, height - anchored});
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    // Once placed, the transform's matrix already holds any later move, so no sync is needed here.
    if (!placed_) sync();
    return wc::worldCorners(rect(), transform()->localToWorldMatrix());
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    // Takes corners 0 and 2 as minimum and maximum, which assumes no rotation or flip in world
    // space.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool RectTransform::containsScreenPoint(const Vec2& p) const {
    if (!placed_) sync();
    // Screen points lie in the plane z = 0; carry the point into the rectangle's plane.
    const Mat4& m = transform()->localToWorldMatrix();
    Mat4 inv = glm::inverse(m);
    Vec3 origin = Vec3(inv * Vec4(p.x, p.y, 0, 1));
    // The zero w leaves translation out, as this is a direction.
    Vec3 dir = Vec3(inv * Vec4(0, 0, 1, 0));
    if (std::abs(dir.z) < 1e-6f) return false;  // seen edge-on
    // Slides along the view direction to local z = 0: with origin.z 6 and dir.z 2 it steps back
    // three times dir. The edge-on test above keeps this division away from zero.
    Vec3 local = origin - dir * (origin.z / dir.z);
    return rect().contains({local.x, local.y});
}

}  // namespace wc
