/*
 * Suspends the puppet of a character whose zone isn't the current one, and wakes it when that zone
 * becomes current or a non-kinematic body enters a trigger at its hips. Setup runs lazily on the
 * first update; later updates count down the trigger's delay, compare zones and decide when a dead
 * or fallen character is switched off. Both wake paths end in activateRagwell, which clears
 * waitActivation and destroys the trigger.
 */
#include "game/characters/CharacterPerformanceController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "game/characters/Character.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneInfo.h"
#include "game/level/ActionsZonesManager.h"
#include "game/util/CollisionCallbacksHelper.h"

namespace game {

void CharacterPerformanceController::onCreate() {
    ragwell = gameObject()->getComponentInChildren<wc::Puppet>(true);
    character = gameObject()->getComponentInChildren<Character>(true);
    // init() uses both references unchecked, so the controller removes itself when either is
    // absent.
    if (!ragwell || !character) gameObject()->removeComponent(this);
}

void CharacterPerformanceController::init() {
    if (inited) return;
    inited = true;
    actionZone = ActionZoneInfo::zoneOf(gameObject());
    ActionZone* z = actionZone.get();
    // With no zone, or already in the current one, the puppet keeps running and no trigger is
    // made.
    if (!z || z == ActionsZonesManager::curZone()) return;
    waitActivation = true;
    ragwell->setMode(wc::PuppetMode::Disabled);
    wc::GameObject* t = wc::GameObject::create("PerformanceActivateTriggerObj", gameObject()->scene());
    t->transform()->setPosition(character->lastHipsPos);
    auto* cap = t->addComponent<wc::CapsuleCollider>();
    cap->setRadius(1.3f);
    cap->setHeight(7);
    cap->setTrigger(true);
    t->setParent(character->gameObject(), true);
    t->setActive(false);
    activateTriggerObj = t;
    // The update that calls init() already counts: 5 becomes 4 there, and the trigger goes live
    // four updates later.
    leftFramesActivateTriggerObjActivate = 5;
}

void CharacterPerformanceController::onUpdate() {
    if (!inited) init();
    if (startElapsedFrames < 80000) ++startElapsedFrames;
    Character* c = character.get();
    if (!c || !ragwell) return;
    if (deadWaitDisable) {
        // Unscaled time keeps the wait at 5 real seconds under slow motion. Nothing in this class
        // clears deadWaitDisable, so a zone becoming current again doesn't stop the countdown.
        timeDisableAfterDead -= wc::Time::unscaledDeltaTime();
        if (timeDisableAfterDead <= 0) {
            ragwell->setMode(wc::PuppetMode::Disabled);
            c->gameObject()->setActive(false);
            gameObject()->removeComponent(this);
            return;
        }
    }
    ActionZone* cur = ActionsZonesManager::curZone();
    if (waitActivation) {
        if (leftFramesActivateTriggerObjActivate > 0 && --leftFramesActivateTriggerObjActivate == 0)
            if (wc::GameObject* t = activateTriggerObj.get()) {
                t->setActive(true);
                // The callback tests this reference first, so a contact arriving after the
                // controller is gone does nothing.
                wc::Ref<CharacterPerformanceController> self(this);
                CollisionCallbacksHelper::AddOnTriggerEnterCallback(t, [self](wc::Collider* other) {
                    if (self) self->onActivateTriggerEnter(other);
                });
            }
        if (actionZone && actionZone.get() == cur) activateRagwell();
    }
    // Without a zone a character counts as in the current one only while there is none.
    bool inCurrent = actionZone ? actionZone.get() == cur : cur == nullptr;
    if (c->isDead && !inCurrent) deadWaitDisable = true;
    // The limit is relative to the zone: with the zone at height 10, hips below -40 count as
    // fallen.
    if (ActionZone* z = actionZone.get(); z && c->lastHipsPos.y < z->transform()->position().y - 50) {
        // A living body that fell off the land dies first, so its zone can still complete.
        if (!c->isDead) c->kill();
        deadWaitDisable = true;
        // Skips the 5 second wait, so the next update does the switching off.
        timeDisableAfterDead = 0;
    }
}

void CharacterPerformanceController::onActivateTriggerEnter(wc::Collider* other) {
    if (startElapsedFrames <= 1 || !other) return;
    wc::Rigidbody* b = other->attachedRigidbody();
    // Colliders without a rigidbody and kinematic bodies, such as plain scenery, don't wake the
    // puppet.
    if (b && !b->isKinematic()) activateRagwell();
}

void CharacterPerformanceController::activateRagwell() {
    if (!waitActivation) return;
    waitActivation = false;
    if (ragwell) ragwell->setMode(wc::PuppetMode::Active);
    removeActivateTrigger();
}

void CharacterPerformanceController::removeActivateTrigger() {
    wc::GameObject* t = activateTriggerObj.get();
    if (!t) return;
    t->setActive(false);
    wc::Engine::destroy(t);
    // Lets a second call, such as the one from onDestroy after activation, return early.
    activateTriggerObj.reset();
}

}  // namespace game
