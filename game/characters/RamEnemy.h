#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// A battering ram pushed at the player. Every live ram is in `allRamEnemies`.
class RamEnemy : public wc::Component {
public:
    static const std::vector<RamEnemy*>& allRamEnemies() { return allRamEnemies_; }
    // Hides and destroys, without the break effect, every ram closer to `pos` than `radius`.
    static void RemoveInRadius(const wc::Vec3& pos, float radius);

    void onCreate() override;
    void onDestroy() override;

private:
    static inline std::vector<RamEnemy*> allRamEnemies_;
};

}  // namespace game
