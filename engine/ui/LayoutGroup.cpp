/*
 * Positions, and optionally sizes, the children of a layout group along one axis and across the
 * other. Each rebuild runs layoutAxis for x and then y, and stores a hash of the inputs. The
 * change check compares that hash with a fresh one and rebuilds where they differ, going from
 * outer groups to inner ones because an outer group can resize an inner one. Sizes are asked for
 * in the opposite direction: a controlled child that is itself a group adds up its own children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace wc {

namespace {
// The running hash feeds into each step, so order counts: swapping two siblings changes the
// signature.
void mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mixFloat(size_t& h, float f) { mix(h, std::bit_cast<uint32_t>(f)); }

int depthOf(const GameObject* go) {
    int d = 0;
    for (const GameObject* p = go->parent(); p; p = p->parent()) ++d;
    return d;
}

// What a child asks for on one axis: its preferred size when the group controls it,
// else the size it has.
float childSize(RectTransform* c, int axis, bool controlled) {
    if (controlled) {
        GameObject* go = c->gameObject();
        // An enabled nested group takes precedence over a text on the same object. A child with
        // neither falls through to its current size, even when controlled.
        if (auto* g = go->getComponent<LayoutGroup>(); g && g->enabled()) return g->preferredSize(axis);
        if (auto* t = go->getComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    }
    return c->size()[axis];
}
}  // namespace

void LayoutGroup::registerType() {
    TypeRegistry::add<LayoutGroup>("LayoutGroup")
        .field("padding", &LayoutGroup::padding_)
        .field("spacing", &LayoutGroup::spacing_)
        .field("childAlignment", &LayoutGroup::childAlignment_)
        .field("childControlWidth", &LayoutGroup::controlWidth_)
        .field("childControlHeight", &LayoutGroup::controlHeight_)
        .field("childForceExpandWidth", &LayoutGroup::expandWidth_)
        .field("childForceExpandHeight", &LayoutGroup::expandHeight_);
}

const std::vector<LayoutGroup*>& LayoutGroup::all() { return LiveList<LayoutGroup>::items(); }

void LayoutGroup::setChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
}

void LayoutGroup::setChildForceExpand(bool width, bool height) {
    expandWidth_ = width;
    expandHeight_ = height;
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> kids;
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->child(i);
        // Looks at the child's own flag only, so a group below an inactive parent can still be
        // laid out.
        if (!c->activeSelf()) continue;
        if (auto* rt = c->getComponentExact<RectTransform>()) kids.push_back(rt);
    }
    return kids;
}

// Adds sizes along the group's axis and takes the largest across it. Children of 10, 20 and 30
// with spacing 5 and padding 2 on each side need 60 + 10 + 4 = 74 along, and 30 + 4 = 34 across.
float LayoutGroup::preferredSize(int axis) const {
    auto kids = layoutChildren();
    bool along = (axis == 1) == vertical();
    float total = 0;
    for (auto* c : kids) {
        float s = childSize(c, axis, controls(axis));
        total = along ? total + s : std::max(total, s);
    }
    if (along && !kids.empty()) total += spacing_ * float(kids.size() - 1);
    return total + float(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

void LayoutGroup::layoutAxis(int axis, const std::vector<RectTransform*>& kids) {
    const Rect r = RectTransform::of(gameObject())->rect();
    const Vec2 a = anchorFraction(childAlignment_);
    // Both axes are measured from their start edge: the left for x, the top for y.
    const float align = axis == 0 ? a.x : 1.f - a.y;
    const float padStart = float(axis == 0 ? padding_.left : padding_.top);
    const float inner = r.size()[axis] - float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool control = controls(axis), expand = expands(axis);

    // Turns a distance from the start edge into a local position through the pivot: with xMin
    // -100, start 10, width 40 and pivot 0.5, x is -100 + 10 + 20 = -70. The resize must come
    // before the position is read, since setWidth and setHeight place the child again from its
    // anchors.
    auto place = [&](RectTransform* c, float start, float size) {
        if (control) {
            if (axis == 0) c->setWidth(size);
            else c->setHeight(size);
        }
        float s = c->size()[axis];
        Vec3 lp = c->transform()->localPosition();
        if (axis == 0) lp.x = r.xMin() + start + c->pivot().x * s;
        else lp.y = r.yMax() - start - (1.f - c->pivot().y) * s;
        c->transform()->setLocalPosition(lp);
    };

    // Across the group's axis each child is aligned by itself, and fills the inner size if it is
    // both controlled and expanded.
    if ((axis == 1) != vertical()) {
        for (auto* c : kids) {
            float s = control && expand ? inner : childSize(c, axis, control);
            place(c, padStart + (inner - s) * align, s);
        }
        return;
    }
    std::vector<float> sizes;
    // The empty check also keeps the unsigned size() - 1 from wrapping.
    float total = kids.empty() ? 0 : spacing_ * float(kids.size() - 1);
    for (auto* c : kids) {
        sizes.push_back(childSize(c, axis, control));
        total += sizes.back();
    }
    float surplus = inner - total;
    // With inner 100, children of 20 and 30 and spacing 10, the surplus is 40 and each cell grows
    // by 20. Uncontrolled children centred in their cells then start at 10 and 60 past the
    // padding. If the children do not fit, nothing shrinks and the row runs on from the start
    // padding.
    float extra = expand && surplus > 0 && !kids.empty() ? surplus / float(kids.size()) : 0;
    float pos = padStart + (surplus > 0 && extra == 0 ? surplus * align : 0);
    for (size_t i = 0; i < kids.size(); ++i) {
        float cell = sizes[i] + extra;
        float s = control ? cell : sizes[i];
        place(kids[i], pos + (cell - s) * align, s);
        pos += cell + spacing_;
    }
}

// Hashes what the layout reads. Child positions are left out, so moving a child does not cause a
// new layout.
size_t LayoutGroup::signature() const {
    size_t h = vertical() ? 1 : 2;
    for (int v : {padding_.left, padding_.right, padding_.top, padding_.bottom, int(childAlignment_)}) mix(h, size_t(v));
    for (bool b : {controlWidth_, controlHeight_, expandWidth_, expandHeight_}) mix(h, b);
    mixFloat(h, spacing_);
    Vec2 own = RectTransform::of(gameObject())->size();
    mixFloat(h, own.x);
    mixFloat(h, own.y);
    // A child's own settings stand for its size: with this rectangle's size they give it.
    for (auto* c : layoutChildren()) {
        mix(h, size_t(c->instanceId()));
        for (const Vec2& v : {c->anchorMin(), c->anchorMax(), c->pivot(), c->sizeDelta()}) {
            mixFloat(h, v.x);
            mixFloat(h, v.y);
        }
        // Covers content changes, such as a longer text, that leave the child's own rectangle
        // settings as they were.
        for (int axis : {0, 1})
            if (controls(axis)) mixFloat(h, childSize(c, axis, true));
    }
    return h;
}

void LayoutGroup::rebuild() {
    auto kids = layoutChildren();
    // Widths are set first, so sizes asked for on y are measured with them in place.
    layoutAxis(0, kids);
    layoutAxis(1, kids);
    // Taken after the layout, because resizing controlled children changes the sizeDelta values it
    // covers; an earlier hash would trigger another rebuild.
    laidOut_ = signature();
    everLaidOut_ = true;
}

void LayoutGroup::rebuildImmediate(RectTransform* rt) {
    if (!rt) return;
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        std::vector<LayoutGroup*> groups;
        go->getComponents(groups);
        for (auto* g : groups)
            if (g->enabled()) g->rebuild();
        for (int i = 0; i < go->childCount(); ++i) walk(go->child(i));
    };
    walk(rt->gameObject());
}

void LayoutGroup::rebuildChanged() {
    // Works on a copy, so sorting leaves the shared list in enable order.
    std::vector<LayoutGroup*> groups = LiveList<LayoutGroup>::items();
    std::stable_sort(groups.begin(), groups.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return depthOf(a->gameObject()) < depthOf(b->gameObject()); });
    // The signature is computed only when a group's turn comes, so a resize by an outer group is
    // noticed in the same pass.
    for (auto* g : groups)
        if (g->isActiveAndEnabled() && (!g->everLaidOut_ || g->signature() != g->laidOut_)) g->rebuild();
}

void LayoutGroup::onEnable() {
    LiveList<LayoutGroup>::add(this);
    // Forces a layout after enabling, even if the inputs still match the old signature.
    everLaidOut_ = false;
}

void LayoutGroup::onDisable() { LiveList<LayoutGroup>::remove(this); }
void LayoutGroup::onDestroy() { LiveList<LayoutGroup>::remove(this); }

}  // namespace wc
