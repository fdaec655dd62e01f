/*
 * Opens an island cage once, either from its own trigger or through `activate`, and passes the
 * opening on to its linked cages. Opening hides the cage object, plays the effects and, unless
 * told otherwise, rescues the animals a moment later. Cages add themselves to a static list at
 * creation and leave it when destroyed.
 */
#include "game/level/IslandCage.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/level/IslandCageAnimal.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void IslandCage::onCreate() {
    all_.push_back(this);
    cage.reset(GameObjectHelper::getChildByName(gameObject(), "Cage"));
    cageRemoveVFX.reset(GameObjectHelper::getChildByName(gameObject(), "CageRemoveVFX"));
    if (cageRemoveVFX) cageRemoveVFX->setActive(false);
    for (IslandCageAnimal* a : gameObject()->getComponentsInChildren<IslandCageAnimal>(true))
        islandCageAnimalsHashSet.emplace_back(a);
}

void IslandCage::onDestroy() {
    // The list holds raw pointers, so a destroyed cage left in it would dangle.
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}

void IslandCage::activate(bool ignoreAnimalsActivate) {
    if (activated) return;
    activated = true;  // first, so cages that list each other open once each
    for (auto& other : coactivatingCages)
        if (IslandCage* c = other.get()) c->activate(ignoreAnimalsActivate);
    if (cage) cage->setActive(false);
    if (wc::GameObject* vfx = cageRemoveVFX.get()) {
        vfx->setActive(true);
        if (auto* ps = vfx->getComponentInChildren<wc::ParticleSystem>(true)) {
            // Stopped and cleared first, so the effect starts afresh even if switching its object
            // on already started it.
            ps->stop(true);
            ps->clear(true);
            ps->play(true);
        }
    }
    wc::Audio::playAt("IslandAnimalsCageOpen", transform()->position(), 1);
    VibrationController::Medium();
    if (ignoreAnimalsActivate) return;
    wc::Ref<IslandCage> self(this);
    // The cage may be gone when the 0.1 s are over, so the callback holds a reference and tests
    // it.
    wc::Tweens::delayedCall(0.1f, [self] {
        if (!self) return;
        for (auto& a : self->islandCageAnimalsHashSet)
            if (IslandCageAnimal* animal = a.get()) animal->onRescued();
    }).setTarget(this);
}

void IslandCage::onTriggerEnter(wc::Collider* other) {
    if (activated || !other) return;
    wc::Rigidbody* body = other->attachedRigidbody();
    // Colliders without a body and kinematic bodies leave the cage shut.
    if (!body || body->isKinematic()) return;
    // The cage's own animals stand inside it and must not open it by touching the trigger; an
    // animal of another cage does.
    IslandCageAnimal* own = other->gameObject()->getComponentInParent<IslandCageAnimal>();
    if (own && std::any_of(islandCageAnimalsHashSet.begin(), islandCageAnimalsHashSet.end(),
                           [own](const wc::Ref<IslandCageAnimal>& a) { return a.get() == own; }))
        return;
    activate(false);
}

}  // namespace game
