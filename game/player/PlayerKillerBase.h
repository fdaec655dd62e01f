#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// Makes its object deadly to the player: closer than half the settings'
// `throwObjectDistToPlayerToKill`, it kills him and destroys itself.
class PlayerKillerBase : public wc::Component {
public:
    bool isAutoCheckKill = true;
    bool destroied = false;

    static const std::vector<PlayerKillerBase*>& allPlayerKillers() { return allPlayerKillers_; }
    // Hides and destroys every killer closer to `pos` than `radius`; characters stay.
    static void RemoveInRadius(const wc::Vec3& pos, float radius);

    void checkPlayerKill();

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    static inline std::vector<PlayerKillerBase*> allPlayerKillers_;
};

}  // namespace game
