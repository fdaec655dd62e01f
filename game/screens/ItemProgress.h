#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wc {
class Text;
}

namespace game {

class WinFSItem;

// The level-complete screen's progress toward the next skin (or the money item): the
// named picture fills from the old to the new percentage with a running percent text,
// ticks and a rising sound; a full picture turns into its finished look.
class ItemProgress : public wc::Component {
public:
    // The named picture at `perc` percent, without animation.
    void preInit(const std::string& itemName, float perc);
    // The named picture filling from `wasPerc` to `curPerc`; `onAnimEnd` when done, at
    // once when no picture has that name.
    void init(const std::string& itemName, float wasPerc, float curPerc, std::function<void()> onAnimEnd);
    WinFSItem* activeItem() const { return activeItem_.get(); }
    bool completedLook() const { return completed_; }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    bool choose(const std::string& itemName);
    void setPerc(float perc);
    void setCompletedLook();

    wc::Ref<wc::GameObject> raysObj1_, raysObj2_;
    wc::Ref<wc::Text> percTF_;
    std::vector<wc::Ref<WinFSItem>> allItems_;
    wc::Ref<WinFSItem> activeItem_;
    bool completed_ = false;
};

}  // namespace game
