#pragma once
#include "engine/core/Component.h"

namespace wc {
class RectTransform;
}

namespace game {

// One level of the animal-unlock bar: shows its active, completed or uncompleted state.
class LevelProgressPoint : public wc::Component {
public:
    bool completed() const { return completed_; }
    void setCompleted(bool on);
    bool isInActiveState() const { return isInActiveState_; }
    void setIsInActiveState(bool on);
    wc::RectTransform* rt() const { return rt_.get(); }

    // Once; also run at creation.
    void init();

    void onCreate() override;

private:
    void refresh();

    bool completed_ = false;
    bool isInActiveState_ = false;
    bool inited_ = false;
    wc::Ref<wc::GameObject> activeState_, uncompleteState_, completeState_;
    wc::Ref<wc::RectTransform> rt_;
};

}  // namespace game
