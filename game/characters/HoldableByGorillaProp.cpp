/*
 * Passes the gorilla's take and release on to a character's prop, after the base class has handled
 * them.
 */
#include "game/characters/HoldableByGorillaProp.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterProp.h"

namespace game {

void HoldableByGorillaProp::onCreate() {
    HoldableByGorilla::onCreate();
    // A reference that is already set wins; the lookup only fills an empty one. If none is found,
    // later calls do just the base handling.
    if (!characterProp) characterProp = gameObject()->getComponent<CharacterProp>();
}

void HoldableByGorillaProp::onHoldedByGorilla(wc::Transform* holdTransform, Gorilla* gorilla) {
    HoldableByGorilla::onHoldedByGorilla(holdTransform, gorilla);
    if (CharacterProp* p = characterProp.get()) p->onHoldedByGorilla(holdTransform, gorilla);
}

void HoldableByGorillaProp::onReleasedByGorilla(Gorilla* gorilla) {
    HoldableByGorilla::onReleasedByGorilla(gorilla);
    if (CharacterProp* p = characterProp.get()) p->onReleasedByGorilla(gorilla);
}

}  // namespace game
