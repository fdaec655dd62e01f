/*
 * Keeps an object in a gorilla's hand by copying the hand's position and rotation to it, once on
 * pick-up and again in each late update until release.
 */
#include "game/animals/HoldableByGorilla.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "game/animals/Gorilla.h"

namespace game {

void HoldableByGorilla::onCreate() { all_.insert(this); }
void HoldableByGorilla::onDestroy() { all_.erase(this); }

void HoldableByGorilla::onHoldedByGorilla(wc::Transform* holdTransform, Gorilla* gorilla) {
    // The first holder keeps the object; a second grab changes nothing.
    if (isHoldedByGorilla) return;
    isHoldedByGorilla = true;
    holdGorilla = gorilla;
    gorillaHoldTransform = holdTransform;
    // Drawn in this order: x, then y, then z.
    const float x = wc::Random::range(-45.f, 45.f);
    const float y = wc::Random::range(-90.f, 90.f);
    const float z = wc::Random::range(-30.f, 30.f);
    addonHoldRot = wc::quatFromEuler(wc::Vec3(x, y, z));
    updateHold();
}

void HoldableByGorilla::onReleasedByGorilla(Gorilla* gorilla) {
    // Only the gorilla holding the object can release it.
    if (!isHoldedByGorilla || holdGorilla.get() != gorilla) return;
    isHoldedByGorilla = false;
    holdGorilla.reset();
    gorillaHoldTransform.reset();
}

void HoldableByGorilla::updateHold() {
    if (!isHoldedByGorilla) return;
    wc::Transform* hand = gorillaHoldTransform.get();
    if (!hand) return;
    transform()->setPosition(hand->position());
    // Multiplying on the right applies the random tilt in the hand's own space, so it turns with
    // the hand.
    transform()->setRotation(hand->rotation() * addonHoldRot);
}

}  // namespace game
