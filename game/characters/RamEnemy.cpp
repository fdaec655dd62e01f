/*
 * Keeps a shared list of rams in step with their creation and destruction, and clears those near a
 * point.
 */
#include "game/characters/RamEnemy.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void RamEnemy::onCreate() { allRamEnemies_.push_back(this); }

void RamEnemy::onDestroy() {
    allRamEnemies_.erase(std::remove(allRamEnemies_.begin(), allRamEnemies_.end(), this), allRamEnemies_.end());
}

void RamEnemy::RemoveInRadius(const wc::Vec3& pos, float radius) {
    // The loop walks a copy because onDestroy erases from the shared list.
    std::vector<RamEnemy*> rams = allRamEnemies_;
    for (RamEnemy* r : rams) {
        wc::Vec3 d = r->transform()->position() - pos;
        // Squared lengths are compared, and the edge is spared: at radius 3 a squared distance of
        // 9 is skipped.
        if (glm::dot(d, d) >= radius * radius) continue;
        r->gameObject()->setActive(false);
        wc::Engine::destroy(r->gameObject());
    }
}

}  // namespace game
