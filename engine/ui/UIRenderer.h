#pragma once
#include <vector>

namespace wc {

class Canvas;
class Graphic;

// One graphic as the frame draws it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas above (or on) the graphic's object
    int sortingOrder = 0;
    float alpha = 1;              // from the canvas groups above
    bool blocksRaycasts = true;   // false under a group that lets touches through
};

// Walks the active canvases: root canvases and canvases that override the sorting draw by
// ascending sorting order (equal orders in the order they were enabled), each one's
// graphics in hierarchy order, so later siblings draw on top.
class UIRenderer {
public:
    // The frame's graphics, bottom first. Valid until the hierarchy changes.
    static void collect(std::vector<UIDrawItem>& out);
    // Queues every graphic on the 2D batch.
    static void draw();
};

}  // namespace wc
