/*
 * Carries an eagle through three phases: free flight, the carry after a catch, and the flight
 * after the release. launchAtPos starts the flight, tryCatch turns a contact into a joint and sets
 * sticked, and carrierStep spends one of three lifetimes on each physics step, depending on that
 * state. releaseFlyAnimal undoes the catch when the carrying time ends or onBeatOff calls it.
 * setUpCarrier has to run before these, and the derived class must forward the engine's callbacks,
 * since this class is not itself a component.
 */
#include "game/animals/EagleCarrier.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/EagleDragable.h"
#include "game/characters/IEnemyGiant.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneInfo.h"
#include "game/level/ActionsZonesManager.h"
#include "game/services/VibrationController.h"

namespace game {

namespace {
// Added to flyCoef on each carrying step. From its start of 0.5 it takes about 25 steps to reach
// 1, so the pull and the wing beat grow gradually after a catch.
constexpr float kFlyCoefStep = 0.02f;
constexpr float kWingBeatSpeed = 2.4f;
constexpr float kHeadTurnUp = 0.32f;
constexpr float kBodyTurnUp = 0.05f;
}  // namespace

// Forward points straight up, so the second vector cannot also be world up: parallel vectors would
// leave the roll undefined. Negative z settles it.
wc::Quat EagleCarrier::LookUPRot() { return wc::lookRotation(wc::Vec3(0, 1, 0), wc::Vec3(0, 0, -1)); }

wc::GameObject* EagleCarrier::selfObject() { return component()->gameObject(); }

wc::Transform* EagleCarrier::selfTransform() { return component()->transform(); }

void EagleCarrier::destroySelf() {
    if (!selfObject()->isBeingDestroyed()) wc::Engine::destroy(selfObject());
}

void EagleCarrier::setUpCarrier() {
    animator = selfObject()->getComponentInChildren<wc::Animator>(true);
    rigidBody = selfObject()->getComponent<wc::Rigidbody>();
    if (wc::Rigidbody* b = rigidBody.get()) b->setCollisionDetectionMode(wc::CollisionDetectionMode::Continuous);
}

void EagleCarrier::playFly() {
    if (wc::Animator* a = animator.get(); a && a->hasState(0, "Fly")) a->play("Fly", 0);
}

void EagleCarrier::launchAtPos(const wc::Vec3& pos) {
    if (launched) return;
    launched = true;
    if (!isGroupCopy()) VibrationController::Light();
    wc::Transform* t = selfTransform();
    wc::Vec3 d = pos - t->position();
    if (glm::dot(d, d) < 1e-8f) d = t->forward();
    d = glm::normalize(d);
    t->setRotation(wc::lookRotation(d));
    if (wc::Rigidbody* b = rigidBody.get()) {
        b->setKinematic(false);
        b->setUseGravity(false);
        gravityDisabled = true;
        b->setRotation(t->rotation());
        b->addForce(d * kLaunchPush * launchSpeedMul, wc::ForceMode::Acceleration);
    }
    // Characters in the flight line are warned (one warning per collider hit).
    wc::Vec3 sweep = d;
    // A downward shot is swept level: a direction of (0.6, -0.8, 0) becomes (0.6, 0, 0) and then
    // (1, 0, 0). A shot straight down leaves nothing to normalize, so the sweep is skipped.
    if (sweep.y < 0) sweep.y = 0;
    if (glm::dot(sweep, sweep) > 1e-8f) {
        // The buffer must have room for kSweepHits entries. The derived classes share one among
        // all their instances, so the hits are read right here and not kept.
        wc::RaycastHit* hits = sweepBuffer();
        const int n = wc::Physics::sphereCastNonAlloc(t->position(), willHitRadius(), glm::normalize(sweep), hits,
                                                      kSweepHits, kSweepLength);
        for (int i = 0; i < n; ++i) {
            wc::Collider* c = hits[i].collider;
            Character* ch = c ? c->gameObject()->getComponentInParent<Character>() : nullptr;
            if (ch) ch->onFlyAnimalShootWillHit(this);
        }
    }
    playFly();
}

void EagleCarrier::tryCatch(const wc::Collision& collision) {
    if (sticked || isDead || !collision.gameObject) return;
    wc::GameObject* other = collision.gameObject;
    if (!isGroupCopy() && other->layer() == wc::Layers::nameToLayer("Bike")) return;
    wc::Rigidbody* me = rigidBody.get();
    // Only a body in launched flight can catch; one still kinematic or under gravity has not been
    // launched.
    if (!me || me->isKinematic() || me->useGravity()) return;
    EagleDragable* drag = other->getComponentInParent<EagleDragable>();
    if (!drag) return;
    if (isGroupCopy() && drag->gameObject()->getComponent<CharacterProp>()) return;
    // A collider without a body gives nothing to hold: no joint to the world.
    wc::Rigidbody* held = collision.rigidbody;
    if (!held || held == me) return;
    Character* C = other->getComponentInParent<Character>();
    eagleDragable = drag;
    stickedBody = held;
    initStickBodyMass = held->mass();
    stickedToHead = C && held == C->headBody.get();
    // A contact report can come without points; the held body's position then stands in.
    const wc::Vec3 at = collision.contacts.empty() ? held->position() : collision.contacts[0].point;
    drag->onDragEagleStart(this);
    if (C) {
        // With the default dragMass of 30, a head catch gives 115 and any other limb 30. An object
        // of mass 20 gives 50.
        me->setMass(dragMass + (stickedToHead ? kHeadCatchMass : 0));
    } else {
        me->setMass(dragMass + held->mass());
        // An object counts as a head catch from here on, which gives carrierStep the faster upward
        // turn and the plain force without the 1.3 factor.
        stickedToHead = true;
        VibrationController::Light();
    }
    if (isGroupCopy()) me->setMass(me->mass() * kGiantMassShare);
    // The eagle has to be at the contact point and at rest before the joint is made, because the
    // joint's anchor is the eagle's own origin.
    selfTransform()->setPosition(at);
    me->setPosition(at);
    me->setVelocity(wc::Vec3(0));
    // A ball joint: the catch hangs from the eagle's origin and swings freely as the eagle
    // turns upward (turn limits would wrench the eagle about against the limb it holds).
    auto* joint = selfObject()->addComponent<wc::ConfigurableJoint>();
    joint->setConnectedBody(held);
    joint->setAnchor(wc::Vec3(0));
    using M = wc::ConfigurableJointMotion;
    joint->setMotion(M::Locked, M::Locked, M::Locked);
    joint->setAngularMotion(M::Free, M::Free, M::Free);
    joint->setProjectionMode(wc::JointProjectionMode::PositionAndRotation);
    joint->setEnableCollision(false);
    ignoreCatch(C, true);
    if (isGroupCopy()) joint->setMassScale(kGiantJointMassScale);
    stickJoint = joint;
    if (!isGroupCopy()) {
        // Group copies later read this zone to choose their targets. An object that belongs to no
        // zone falls back on the current one.
        ActionZone* zone = ActionZoneInfo::zoneOf(held->gameObject());
        stickedObjectActionZone = zone ? zone : ActionsZonesManager::curZone();
    }
    sticked = true;
    releasedCatch = false;
    if (C) {
        float factor = 1;
        // Giants take reduced damage unless the power-up is active. With a factor of 0.3, a head
        // multiplier of 2 and a rolled damage of 5, the called eagle deals 3.
        if (dynamic_cast<IEnemyGiant*>(C) && !GameController::IsPowerUpActive()) {
            factor = enemyGiantDamageMultiplier;
            me->setMass(me->mass() * kGiantMassShare);
            joint->setMassScale(kGiantJointMassScale);
        }
        if (!isGroupCopy()) {
            // A negative multiplier marks a head hit as lethal: it is replaced by a factor so
            // large that even the giant's 0.3 leaves millions of damage.
            if (stickedToHead)
                factor *= C->eagleHeadHitDamageMultiplier < 0 ? kLethalHeadFactor : C->eagleHeadHitDamageMultiplier;
            C->onCatchedByFlyAnimal(this, stickedToHead);
        }
        // Stored before the damage is dealt, so that a release during recieveDamage can still find
        // the character, restore its collisions and tell it.
        catchedCharacter = C;
        C->recieveDamage(factor * damage.getRandValue());
    }
    onCaught();
}

void EagleCarrier::ignoreCatch(Character* c, bool ignore) {
    // The other limbs of a carried character would knock the eagle about.
    if (!c) return;
    std::vector<wc::Collider*> mine;
    if (wc::Rigidbody* b = rigidBody.get()) mine = b->attachedColliders();
    // Every collider of the eagle is paired with every one of the character. The release must pass
    // through here again with false, or the two would go on ignoring each other.
    for (auto& other : c->allColliders)
        if (wc::Collider* o = other.get())
            for (wc::Collider* m : mine) wc::Physics::ignoreCollision(m, o, ignore);
}

bool EagleCarrier::afterCarryStep(float a) {
    if (wc::Rigidbody* b = rigidBody.get()) b->addForce(selfTransform()->forward() * a);
    unstickedLifetime -= wc::Time::fixedDeltaTime();
    if (unstickedLifetime > 0) return false;
    destroySelf();
    return true;
}

void EagleCarrier::carrierStep() {
    if (selfObject()->isBeingDestroyed()) return;
    wc::Rigidbody* b = rigidBody.get();
    const float dt = wc::Time::fixedDeltaTime();
    if (!sticked) {
        // Runs before the launch as well, since launched is not asked. It also removes an eagle
        // beaten off before it caught anything, because tryCatch refuses once isDead is set.
        noStickLifetime -= dt;
        if (noStickLifetime <= 0) destroySelf();
        return;
    }
    const float a = dragCharacterForce * flyCoef;
    if (stickLifetime > 0) {
        // Uses flyCoef from before this step's increase: with the default force of 400 the first
        // step pulls with 200, or 260 on a body catch.
        if (b) b->addForce(selfTransform()->forward() * a * (stickedToHead ? 1.f : kBodyCatchForceMul));
        if (flyCoef < 1) {
            flyCoef = std::min(1.f, flyCoef + kFlyCoefStep);
            if (wc::Animator* an = animator.get()) an->speed = flyCoef * kWingBeatSpeed;
        }
        // Turns by a share of the angle still left, so it slows near the end. From 90 degrees
        // away, the first step covers 28.8 degrees on a head catch and 4.5 on a body catch.
        if (b) b->setRotation(glm::slerp(b->rotation(), LookUPRot(), stickedToHead ? kHeadTurnUp : kBodyTurnUp));
        stickLifetime -= dt;
        if (stickLifetime <= 0) releaseFlyAnimal();
        return;
    }
    afterCarryStep(a);
}

void EagleCarrier::releaseFlyAnimal() {
    // Once per catch: a beaten-off eagle has let go already when its carrying time ends.
    if (!sticked || releasedCatch) return;
    // Set before the callbacks below, so that one of them calling back in here ends at the check
    // above.
    releasedCatch = true;
    if (wc::Joint* j = stickJoint.get()) wc::Engine::destroy(j);
    ignoreCatch(catchedCharacter.get(), false);
    stickJoint.reset();
    if (wc::Animator* an = animator.get()) an->speed = 1;
    if (EagleDragable* d = eagleDragable.get()) d->onEagleRelease();
    eagleDragable.reset();
    // catchedCharacter is not cleared, so group copies that look at the called eagle still see
    // that it caught someone.
    if (Character* c = catchedCharacter.get()) c->onReleasedByFlyAnimal(this);
}

void EagleCarrier::onBeatOff(const wc::Vec3& hitDir, float power) {
    // Set first, so that an eagle struck in free flight can no longer catch. The release does
    // nothing in that case.
    isDead = true;
    releaseFlyAnimal();
    if (wc::Rigidbody* b = rigidBody.get()) {
        b->setVelocity(wc::Vec3(0));
        b->addForceAtPosition(hitDir * power, b->position(), wc::ForceMode::Acceleration);
    }
    VibrationController::Light();
}

}  // namespace game
