#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// One effect object shown while a power-up bonus is active; all of them switch together.
class PowerUpBonusVFX : public wc::Component {
public:
    static void Activate();
    static void Deactivate();
    static const std::vector<PowerUpBonusVFX*>& allVfxs() { return allVfxs_; }

    bool isActive() const { return isActive_; }
    void activate();
    void deactivate();

    void onCreate() override;
    void onDestroy() override;

private:
    bool isActive_ = false;
    static inline std::vector<PowerUpBonusVFX*> allVfxs_;
};

}  // namespace game
