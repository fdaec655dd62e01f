/*
 * Builds the weaker eagles by swapping the Eagle component on a fresh copy for this one, then
 * steers them for a moment once the called eagle holds a character. GetNew makes the copy but
 * leaves mainEagle unset; until that is set, the copy flies straight and never homes. Each physics
 * step caps the speed, then runs homingStep, then the shared carrierStep. The choice of target is
 * made once and kept: zone, character and bone are stored at first use.
 */
#include "game/animals/EagleInGroup.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/Eagle.h"
#include "game/animals/GroupAnimalsVisualManager.h"
#include "game/characters/Character.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/ChasingMode.h"
#include "game/player/Player.h"
#include "game/util/ArrayTools.h"

namespace game {

std::vector<wc::HumanBone>& EagleInGroup::targetBones() {
    using B = wc::HumanBone;
    // One list for all copies, returned by reference and shuffled in place, so each shuffle starts
    // from the order the last one left.
    static std::vector<B> bones{B::Head,         B::Chest,         B::Hips,         B::LeftHand,     B::RightHand,
                                B::LeftShoulder, B::RightShoulder, B::LeftLowerLeg, B::RightLowerLeg};
    return bones;
}

EagleInGroup* EagleInGroup::GetNew(int sizeIDx) {
    wc::GameObject* go = GroupAnimalsVisualManager::NewGroupCopy(AnimalType::Eagle, Player::EaglePrefab(), sizeIDx);
    Eagle* source = go ? go->getComponent<Eagle>() : nullptr;
    if (!source) {
        if (go) wc::Engine::destroy(go);
        return nullptr;
    }
    // Kept inactive during the swap, so that the object does not run with both components, or with
    // a copy whose tuning is not yet filled in.
    go->setActive(false);
    auto* copy = go->addComponent<EagleInGroup>();
    // The default range of 4 to 7 becomes 1.6 to 2.8.
    copy->damage = {source->damage.min * kDamageShare, source->damage.max * kDamageShare};
    copy->enemyGiantDamageMultiplier = source->enemyGiantDamageMultiplier;
    copy->launchSpeedMul = source->launchSpeedMul;
    copy->dragCharacterForce = source->dragCharacterForce;
    copy->dragMass = source->dragMass;
    copy->noStickLifetime = source->noStickLifetime;
    copy->stickLifetime = source->stickLifetime;
    copy->unstickedLifetime = source->unstickedLifetime;
    copy->checkWillHitRadius = source->checkWillHitRadius;
    source->setEnabled(false);
    // Removed at once, after the last value has been read: an Eagle still present on activation
    // would handle the same contacts and steps as the copy.
    wc::Engine::destroyImmediate(source);
    go->setActive(true);
    return copy;
}

void EagleInGroup::onCreate() {
    all_.push_back(this);
    setUpCarrier();
}

void EagleInGroup::onDestroy() { std::erase(all_, this); }

void EagleInGroup::playFly() {
    wc::Animator* a = animator.get();
    if (!a) return;
    // A random start point, and the random advance below, keep the copies from beating their wings
    // in unison.
    if (a->hasState(0, "Fly")) a->play("Fly", 0, wc::Random::range(0.f, 1.f));
    a->update(wc::Random::range(0.f, 1.f));
}

Character* EagleInGroup::pickTarget() {
    if (Character* t = targetCharCatch.get()) return t;
    // A chasing level has no zones to pick from.
    if (ChasingMode::IsActive()) return nullptr;
    if (!mainEagleStickedActionZone) {
        Eagle* main = mainEagle.get();
        // A called eagle that is gone or has no zone yields the current zone. The result is
        // stored, so later zone changes do not move the search.
        ActionZone* z = main ? main->stickedObjectActionZone.get() : nullptr;
        mainEagleStickedActionZone = z ? z : ActionsZonesManager::curZone();
    }
    ActionZone* zone = mainEagleStickedActionZone.get();
    if (!zone) return nullptr;
    std::vector<Character*> candidates;
    for (auto& r : zone->zoneCharacters) {
        Character* c = r.get();
        if (c && c->gameObject()->activeInHierarchy() && !c->isDead && !c->isGood) candidates.push_back(c);
    }
    if (candidates.empty()) return nullptr;
    // The upper bound has to be exclusive: three candidates need an index from 0 to 2.
    return candidates[size_t(wc::Random::range(0, int(candidates.size())))];
}

void EagleInGroup::homingStep() {
    Eagle* main = mainEagle.get();
    // Homing waits for a caught character; a caught object does not start it. The time runs from
    // then on even while no target is found, so the search also ends after about 0.2 s.
    if (sticked || isDead || !main || !main->catchedCharacter || timeTargetedToChar > kHomingTime) return;
    timeTargetedToChar += wc::Time::fixedDeltaTime();
    Character* target = pickTarget();
    if (!target) return;
    if (!targetCharCatch) {
        ArrayTools::RandomSort(targetBones());
        if (wc::Animator* a = target->animator.get())
            for (wc::HumanBone bone : targetBones())
                if (wc::Transform* t = a->boneTransform(bone)) {
                    targetTransform = t;
                    break;
                }
        // Stored even when no bone was found. The choice is then not repeated, and the copy flies
        // on without homing.
        targetCharCatch = target;
    }
    wc::Transform* bone = targetTransform.get();
    wc::Rigidbody* b = rigidBody.get();
    if (!bone || !b) return;
    // Clearing the old motion lets the push below act from rest, so the copy heads straight for
    // the bone and does not circle it.
    b->setVelocity(wc::Vec3(0));
    b->setAngularVelocity(wc::Vec3(0));
    wc::Vec3 to = bone->position() - b->position();
    if (glm::dot(to, to) < 1e-8f) return;
    transform()->lookAt(bone->position());
    b->setRotation(transform()->rotation());
    // The limit applies to the squared distance, so the jump onto the bone happens within about
    // 0.84 units.
    if (glm::dot(to, to) < 0.7f) b->setPosition(bone->position());
    b->addForce(glm::normalize(to) * kLaunchPush * launchSpeedMul, wc::ForceMode::Acceleration);
}

void EagleInGroup::onFixedUpdate() {
    wc::Rigidbody* b = rigidBody.get();
    if (b) {
        wasPos = b->position();
        wasVel = b->velocity();
        const wc::Vec3 v = b->velocity();
        // Keeps the direction and shortens the length: a speed of 45 becomes 30. wasVel above
        // keeps the uncapped value.
        if (glm::dot(v, v) > kMaxSpeed * kMaxSpeed) b->setVelocity(glm::normalize(v) * kMaxSpeed);
    }
    homingStep();
    carrierStep();
}

bool EagleInGroup::afterCarryStep(float a) {
    // A copy that has nearly stopped (held fast by what it carried) goes at once.
    if (glm::dot(wasVel, wasVel) < kStoppedSpeed2) {
        wc::Engine::destroy(gameObject());
        return true;
    }
    if (wc::Rigidbody* b = rigidBody.get()) b->setRotation(glm::slerp(b->rotation(), LookUPRot(), kTurnUp));
    return EagleCarrier::afterCarryStep(a);
}

void EagleInGroup::onContactEnter(const wc::Collision& collision) { tryCatch(collision); }

}  // namespace game
