/*
 * Ends a chain of explosions and destroys the objects queued for that moment, using static state
 * shared by all sticks.
 */
#include "game/level/Dynamite.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void Dynamite::OnExplosionsEnd() {
    expEndTimer_.kill();
    expEndTimer_ = {};
    isExploding_ = false;
    // Swapped out first, so anything queued during the destruction waits for the next end.
    std::vector<wc::Ref<wc::GameObject>> queued;
    queued.swap(destroyQueue_);
    for (auto& o : queued)
        if (o) wc::Engine::destroy(o.get());
}

void Dynamite::AddExplosionEndDestroyObject(wc::GameObject* obj) { destroyQueue_.emplace_back(obj); }

void Dynamite::resetStatics() {
    isExploding_ = false;
    expEndTimer_ = {};
    destroyQueue_.clear();
}

}  // namespace game
