/*
 * Waits for the end of the frame, then gives each existing character that isn't being destroyed
 * its own performance controller, once.
 */
#include "game/characters/CharactersPerformanceController.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterPerformanceController.h"

namespace game {

void CharactersPerformanceController::onCreate() { startRoutine(initAtEndOfFrame()); }

wc::Routine CharactersPerformanceController::initAtEndOfFrame() {
    co_await wc::wait::endOfFrame();
    init();
}

void CharactersPerformanceController::init() {
    if (inited) return;
    inited = true;
    // Looping over a copy keeps the iteration valid if the character list changes meanwhile.
    std::vector<Character*> chars = Character::allChars();
    for (Character* c : chars)
        if (c && !c->isBeingDestroyed()) c->gameObject()->addComponent<CharacterPerformanceController>();
}

}  // namespace game
