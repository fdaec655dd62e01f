#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {

// The root of a piece of interface. A root canvas (one with no canvas above it) covers
// the screen as a screen-space overlay: its rectangle is the screen in canvas units and
// its world coordinates are screen pixels, so a rectangle's world corners compare with
// the pointer directly. A canvas inside another draws with its parent's order, unless it
// overrides the sorting and draws at its own order; higher orders draw on top.
class Canvas final : public Component {
public:
    static void registerType();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& all();
    // Refreshes every active root canvas.
    static void refreshAll();

    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // The order this canvas draws at: its own for a root canvas or one that overrides the
    // sorting, else its parent canvas's.
    int effectiveSortingOrder() const;

    // The nearest enabled canvas above this one (null for a root canvas).
    Canvas* parentCanvas() const;
    bool isRoot() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;

    // Screen pixels per canvas unit of a root canvas: its scaler's, else `scaleFactor`.
    float scaleFactor() const;
    void setScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }
    // Size of a root canvas's rectangle in canvas units (the screen divided by the scale).
    Vec2 size() const;
    // Puts a root canvas over the screen, laying its tree out again when the screen or the
    // scale changed. Run by the interface system every frame.
    void refresh();

    // Order of enabling, for canvases of equal sorting order.
    int enableSequence() const { return sequence_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Vec2 screenSize() const;

    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    // The size and scale the tree is laid out for; set by refresh.
    Vec2 size_{0, 0};
    float scale_ = 0;
    bool refreshed_ = false;
    int sequence_ = 0;
};

}  // namespace wc
