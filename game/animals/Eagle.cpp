/*
 * Ties the shared carrier logic to the called eagle: engine callbacks go on to setUpCarrier,
 * tryCatch and carrierStep, and a completed catch comes back through onCaught and leaves as an
 * event. onCreate has to run first, as it finds the body the others use.
 */
#include "game/animals/Eagle.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/settings/GameSettings.h"

namespace game {

Eagle::Eagle() {
    animalType = AnimalType::Eagle;
    checkWillHitRadius = 0.8f;
}

void Eagle::onCreate() {
    all_.push_back(this);
    setUpCarrier();
}

void Eagle::onDestroy() { std::erase(all_, this); }

void Eagle::activatePowerUp() {
    GameSettings* s = GameSettings::config();
    if (!s) return;
    // Scales the current values, so a second call would enlarge them again.
    transform()->setLocalScale(transform()->localScale() * s->puEagleScale);
    dragCharacterForce *= s->puEagleDragEnemyForceMul;
}

void Eagle::onFixedUpdate() {
    if (wc::Rigidbody* b = rigidBody.get()) {
        // Taken before carrierStep, so both hold the state before this step's forces and turn.
        wasPos = b->position();
        wasVel = b->velocity();
    }
    carrierStep();
}

void Eagle::onContactEnter(const wc::Collision& collision) { tryCatch(collision); }

void Eagle::onCaught() { AnimalsEventsManager::TriggerManager::TriggerEagleSticked(this, stickedBody.get()); }

}  // namespace game
