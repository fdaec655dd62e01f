#pragma once
#include "engine/core/Component.h"

namespace wc {
class Image;
}

namespace game {

// One picture of the level-complete item progress, named after the shop item it stands
// for (or "Money"): an outline, a fill that shows the percentage and the full picture.
class WinFSItem : public wc::Component {
public:
    // Once: finds "ItemImage", "ImageOutline" and "FillImage" and hides the full picture.
    void init();
    void activate();
    void deactivate();
    void setFillPerc(float perc);
    void setCompleted();
    wc::Image* fillObj() const { return fillObj_.get(); }

    void onCreate() override { init(); }

private:
    bool inited_ = false;
    wc::Ref<wc::GameObject> itemObj_, outlineObj_;
    wc::Ref<wc::Image> fillObj_;
};

}  // namespace game
