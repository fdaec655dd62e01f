#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wc {
class CanvasGroup;
}

namespace game {

// The bonus key window a win opens when more than two keys are held. It opens at most
// once per load; closing it hands the level cycle back to the level-complete screen.
class BonusWindowController : public wc::Component {
public:
    bool activateManual = true;

    static BonusWindowController* current() { return current_.get(); }
    bool isActive() const { return isActive_; }
    bool closed() const { return closed_; }
    // The shop item of this window's top prize; "" for the money prize.
    const std::string& topPrizeItem() const { return topPrizeItem_; }

    void activate(bool animate);
    void close(bool animate);
    static void resetStatics() { current_.reset(); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    std::vector<std::string> prizePictureNames() const;
    void showTopPrize();
    void onCloseAnimEnd();

    bool isActive_ = false;
    bool closed_ = false;
    std::string topPrizeItem_;
    wc::Ref<wc::CanvasGroup> canvasGroup_;
    wc::Ref<wc::GameObject> topPrizeCont_;

    static inline wc::Ref<BonusWindowController> current_;
};

}  // namespace game
