/*
 * Spreads the ground test over frames: every update adds to the waiting time of the eligible
 * characters, and the longest waiter gets one downward ray. No ground under it means death.
 */
#include "game/characters/OutOfLandCharactersManager.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ChasingMode.h"
#include "game/level/LevelObject.h"
#include "game/settings/GameSettings.h"

namespace game {

void OutOfLandCharactersManager::onCreate() {
    // Quietly nothing when the layer table lacks "Ground": the manager then finds no land.
    const int ground = wc::Layers::nameToLayer("Ground");
    raycastMask = ground >= 0 ? 1u << ground : 0;
}

void OutOfLandCharactersManager::onUpdate() {
    GameController* gc = GameController::current();
    if (raycastMask == 0) return;
    if (!gc || !GameController::GameStarted || gc->gameFinished || ChasingMode::IsActive()) return;
    LevelObject* level = GameSettings::CurLevelObject();
    if (!level || !level->killEnemiesOutOfLand) return;
    const std::vector<Character*>& all = Character::allChars();
    const size_t n = all.size();
    Character* chosen = nullptr;
    float longest = 0;
    // Unscaled time keeps the waiting order moving when game time is slowed or stopped.
    const float dt = wc::Time::unscaledDeltaTime();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        Character* c = all[i];
        if (!c || c->isBeingDestroyed() || !c->gameObject()->activeInHierarchy() || c->isDead) continue;
        float waited = c->elapsedFromOutOfLandCheck;
        c->elapsedFromOutOfLandCheck += dt;
        // The comparison is strict, so a tie goes to the earlier entry: waits of 0.2, 0.5 and 0.5
        // pick the second character.
        if (!chosen || waited > longest) {
            chosen = c;
            longest = waited;
        }
    }
    // No candidate this frame: nothing to test.
    if (!chosen) return;
    chosen->elapsedFromOutOfLandCheck = 0;
    // Starting one unit above the hips lets the ray find ground that the hips touch or have sunk
    // slightly into. With length 100 it reaches 99 units below them.
    wc::Ray ray(chosen->lastHipsPos + wc::Vec3(0, 1, 0), dir);
    if (!wc::Physics::raycast(ray, 100, raycastMask)) chosen->kill();
}

}  // namespace game
