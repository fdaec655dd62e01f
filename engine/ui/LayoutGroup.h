#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace wc {

class RectTransform;

// Places the active children of its object one after another, in sibling order, inside
// its rectangle less the padding, with `spacing` between them; the block of children is
// placed by `childAlignment`. Children keep their sizes unless the group controls them
// (their preferred size: a text's measured size, a nested group's content), and with
// force-expand the free room is shared out between the children's cells.
//
// The layout is redone when something it depends on changed (the children, their sizes,
// this rectangle, the settings), so a child moved by a tween stays where the tween put it
// until then. Horizontal and vertical groups differ in their axis only.
class LayoutGroup : public Component {
public:
    static void registerType();
    // Enabled groups, in the order they were enabled.
    static const std::vector<LayoutGroup*>& all();

    const RectOffset& padding() const { return padding_; }
    void setPadding(const RectOffset& p) { padding_ = p; }
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { childAlignment_ = a; }
    bool childControlWidth() const { return controlWidth_; }
    bool childControlHeight() const { return controlHeight_; }
    void setChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return expandWidth_; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void setChildForceExpand(bool width, bool height);

    virtual bool vertical() const = 0;

    // Lays the children out now (also when disabled).
    void rebuild();
    // Every enabled group on `rt`'s object and below it, laid out now, outer ones first.
    static void rebuildImmediate(RectTransform* rt);
    // Every enabled group whose inputs changed, outer ones first (the interface system
    // runs this before input handling and before drawing).
    static void rebuildChanged();

    // The size the children need on one axis (0 x, 1 y), padding included.
    float preferredSize(int axis) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::vector<RectTransform*> layoutChildren() const;
    bool controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
    void layoutAxis(int axis, const std::vector<RectTransform*>& kids);
    size_t signature() const;

    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = false, controlHeight_ = false;
    bool expandWidth_ = true, expandHeight_ = true;
    size_t laidOut_ = 0;  // signature of the inputs of the last layout
    bool everLaidOut_ = false;
};

}  // namespace wc
