#pragma once
#include "engine/core/Component.h"

namespace game {

// One page dot: its child "Active" shows on the current page; "Inactive" stays as laid out.
class SubstoreIndicator : public wc::Component {
public:
    bool isActiveState() const { return isActiveState_; }
    void setActiveState(bool on);

    void onCreate() override;

private:
    bool isActiveState_ = false;
    wc::Ref<wc::GameObject> activeState_, inactiveState_;
};

}  // namespace game
