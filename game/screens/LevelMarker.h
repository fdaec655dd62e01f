#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// One level of the level strip: completed, upcoming or current, with optional cage, money
// and bonus icons.
class LevelMarker : public wc::Component {
public:
    void setActiveState();
    void setInactiveState();
    void setCompletedState();
    void showCageIcon();
    void showMoneyIcon();
    void setBonusIcon();

    bool cageShown() const { return shown(cageIcon_); }
    bool moneyShown() const { return shown(moneyIcon_); }
    bool bonusShown() const { return shown(bonusIcon_); }
    bool isCurrent() const { return shown(activeState_); }
    bool isCompleted() const { return shown(completedState_); }

    void onCreate() override;
    void onDestroy() override { pulse_.kill(); }

private:
    static bool shown(const wc::Ref<wc::GameObject>& go);
    wc::Ref<wc::GameObject> completedState_, inactiveState_, activeState_, cageIcon_, moneyIcon_, bonusIcon_;
    wc::Tween pulse_;
};

}  // namespace game
