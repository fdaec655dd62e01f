/*
 * Turns changes in the watched characters into haptic calls by comparing the state seen last with
 * the state of this frame. The list is filled once, at the end of the first frame, and onUpdate
 * stays idle until then.
 */
#include "game/characters/CharactersVibrationModule.h"

#include "game/characters/Character.h"
#include "game/services/VibrationController.h"

namespace game {

void CharactersVibrationModule::onCreate() { startRoutine(initAtEndOfFrame()); }

wc::Routine CharactersVibrationModule::initAtEndOfFrame() {
    co_await wc::wait::endOfFrame();
    init();
}

void CharactersVibrationModule::init() {
    if (inited) return;
    inited = true;
    // The current lifes become the baseline, so damage taken before this point causes no tick.
    for (Character* c : Character::allChars()) charactersVibrationData.push_back({c, c->lifes, false});
}

void CharactersVibrationModule::onUpdate() {
    if (!inited) return;
    bool died = false, hurt = false;
    for (CharacterVibrationData& d : charactersVibrationData) {
        if (d.wasDead) continue;
        Character* c = d.character.get();
        // A reference that gives null counts as a death, and wasDead keeps it from counting again
        // next frame.
        if (!c || c->isDead) {
            d.wasDead = died = true;
        } else if (c->lifes != d.wasLifes) {
            d.wasLifes = c->lifes;
            hurt = true;
        }
    }
    if (died) VibrationController::Medium();
    else if (hurt) VibrationController::Light();
}

}  // namespace game
