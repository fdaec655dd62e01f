/*
 * Carries the gorilla through its attack: init() prepares the parts and starts the animation,
 * grabEnemy() picks what to hold, onAnimHitGround() deals the blast, throwOutEnemy() lets go and
 * onGorillaActionEnd() makes the animal vanish. `holdEnemy` and `holdableByGorillaObj`, set by the
 * grab, are what the blast and the throw later refer to. onHit() is the other ending, in which the
 * animal goes limp and is removed. Several static helpers take the animal's parts as arguments, so
 * they work for other animals too.
 */
#include "game/animals/Gorilla.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/animals/GorillaBreakableObject.h"
#include "game/level/IslandCage.h"
#include "game/animals/HoldableByGorilla.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/HoldableByGorillaProp.h"
#include "game/characters/IEnemyGiant.h"
#include "game/cycle/GameController.h"
#include "game/level/ChasingMode.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerKillerBase.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/ArrayTools.h"

namespace game {

namespace {
// Chasing levels: a body this far above or below the gorilla is out of its reach.
constexpr float kChasingHeightReach = 1.5f;
// Ground-hit force scale at multiplier 1: 1300 × 2.5.
constexpr float kGroundHitForce = 3250;
constexpr float kLiftSinkSpeed = 10;

bool outOfChasingReach(const Character* c, float gorillaY) {
    return ChasingMode::IsActive() && std::abs(c->hipsPos().y - gorillaY) > kChasingHeightReach;
}
}  // namespace

void Gorilla::onCreate() { all_.insert(this); }

void Gorilla::onDestroy() { all_.erase(this); }

// Colliders on these two layers are never gathered by the ground hit, so they get neither push nor
// damage.
uint32_t Gorilla::groundHitMask() { return wc::Layers::allBut({"StickedThrowObject", "IslandCageAnimals"}); }

void Gorilla::takeParts(wc::GameObject* animal, wc::Ref<wc::Animator>& anim, wc::Ref<wc::GameObject>& hideVfx,
                        wc::Ref<wc::ParticleSystem>& hitVfx, std::vector<wc::Ref<wc::Rigidbody>>& bodies) {
    anim = animal->getComponentInChildren<wc::Animator>(true);
    if (wc::Transform* t = animal->transform()->find("HideVFX")) {
        hideVfx = t->gameObject();
        t->gameObject()->setActive(false);
    }
    if (wc::Transform* t = animal->transform()->find("HitVFX")) {
        hitVfx = t->gameObject()->getComponent<wc::ParticleSystem>();
        t->gameObject()->setActive(false);
    }
    bodies.clear();
    for (wc::Rigidbody* b : animal->getComponentsInChildren<wc::Rigidbody>(true)) {
        // While the animation drives the animal, its bodies must not fall or collide; collapse()
        // undoes both settings.
        b->setKinematic(true);
        b->setDetectCollisions(false);
        bodies.emplace_back(b);
    }
}

void Gorilla::init() {
    takeParts(gameObject(), animator, hideVfxObj, hitVFX, allBodies);
    if (wc::Animator* a = animator.get()) a->play("HitGroundAnim", 0, 0);
}

void Gorilla::activatePowerUp() {
    GameSettings* s = GameSettings::config();
    if (!s) return;
    transform()->setLocalScale(transform()->localScale() * s->puGorillaScale);
    explosionRad *= s->puGorillaExpRadMul;
    // The force and upward multipliers both enter the push in onAnimHitGround(), so raising the
    // two together strengthens it by their product. Repeated calls compound.
    explosionForceMul *= s->puGorillaExplosionForceMul;
    explosionUpwardMultiplier *= s->puGorillaExplosionUpwardMul;
}

Character* Gorilla::nearestCharacter() const {
    const wc::Vec3 me = transform()->position();
    Character* best = nullptr;
    // Starting from the grab radius makes it the limit as well: a character at or beyond it is
    // never chosen, and with nobody inside the result is null.
    float bestDist = enemyGrabRad;
    for (Character* c : Character::allChars()) {
        if (!c || !c->gameObject()->activeInHierarchy() || c->isDead) continue;
        if (outOfChasingReach(c, me.y)) continue;
        const float d = glm::distance(me, c->hipsPos());
        if (d < bestDist) {  // strictly below; a tie keeps the earlier one
            best = c;
            bestDist = d;
        }
    }
    return best;
}

// Same search as nearestCharacter(), but measured to the object's own position instead of the
// hips.
HoldableByGorilla* Gorilla::nearestHoldable() const {
    const wc::Vec3 me = transform()->position();
    HoldableByGorilla* best = nullptr;
    float bestDist = enemyGrabRad;
    for (HoldableByGorilla* h : HoldableByGorilla::AllHoldableByGorilla()) {
        const float d = glm::distance(me, h->transform()->position());
        if (d < bestDist) {
            best = h;
            bestDist = d;
        }
    }
    return best;
}

void Gorilla::holdCharacter(Character* c) {
    wc::Transform* t = transform();
    const float formerY = t->position().y;
    // The gorilla is lifted to 1 unit below a character that stands higher, then sinks back at a
    // steady speed. For a gorilla at y 0 and a character at y 6, it jumps to 5 and takes 0.5 s to
    // come down.
    const float standY = c->transform()->position().y - 1;
    if (formerY < standY) {
        wc::Vec3 p = t->position();
        p.y = standY;
        t->setPosition(p);
        wc::TransformTweens::moveY(t, formerY, (standY - formerY) / kLiftSinkSpeed).setEase(wc::Ease::Linear);
    }
    // Comes after the lift, so the character is taken hold of with the hand already at its height.
    c->onHolded(characterHoldTransform.get());
    AnimalsEventsManager::TriggerManager::TriggerGorillaGrabEnemy(this, c);
    holdEnemy = c;
}

void Gorilla::grabEnemy() {
    // One grab per gorilla: later calls leave the held things as they are.
    if (grabedEnemy) return;
    grabedEnemy = true;
    const wc::Vec3 me = transform()->position();
    // The loop runs over a copy of the list, so a cage that leaves the list while being activated
    // does not disturb it. Height is ignored in the distance.
    for (IslandCage* cage : std::vector<IslandCage*>(IslandCage::AllIslandCages())) {
        const wc::Vec3 d = cage->transform()->position() - me;
        if (glm::length(wc::Vec2(d.x, d.z)) < enemyGrabRad) cage->activate(false);
    }
    Character* chosen = nearestCharacter();
    holdEnemy.reset();
    holdableByGorillaObj.reset();
    if (chosen) {
        std::vector<CharacterProp*> props = chosen->getHoldableByGorillaProps();
        // After the shuffle, the first prop that is still attached and can be held is taken, so
        // the choice among several is random.
        ArrayTools::RandomSort(props);
        for (CharacterProp* p : props) {
            if (!p || p->isFree()) continue;
            if (auto* h = p->gameObject()->getComponent<HoldableByGorillaProp>()) {
                holdableByGorillaObj = h;
                h->onHoldedByGorilla(characterHoldTransform.get(), this);
                // Taking the prop spares its owner: with `chosen` cleared, the character is not
                // held.
                chosen = nullptr;
                break;
            }
        }
    }
    if (chosen) {
        auto* giant = dynamic_cast<IEnemyGiant*>(chosen);
        // A giant is picked up like anyone else during the power-up. Otherwise the gorilla turns
        // to face it and the giant may strike back.
        if (giant && !GameController::IsPowerUpActive()) {
            wc::Vec3 to = chosen->transform()->position() - transform()->position();
            to.y = 0;
            // The yaw is measured from +z: a giant towards +x gives atan2(1, 0), which is 90
            // degrees. A giant directly above or below gives no direction, and the rotation stays.
            if (glm::dot(to, to) > 1e-8f)
                transform()->setRotation(wc::quatFromEuler(wc::Vec3(0, glm::degrees(std::atan2(to.x, to.z)), 0)));
            if (giant->canHitGorilla()) giant->hitGorilla(this);
        } else {
            holdCharacter(chosen);
        }
    }
    // With no character in hand, because none was in range or a giant was faced instead, the
    // nearest holdable object in range is taken.
    if (!holdEnemy) {
        if (HoldableByGorilla* h = nearestHoldable()) {
            holdableByGorillaObj = h;
            h->onHoldedByGorilla(characterHoldTransform.get(), this);
        }
    }
    VibrationController::Light();
}

void Gorilla::playHitVfx(wc::ParticleSystem* vfx) {
    if (!vfx) return;
    // Stopping and clearing first restarts the effect from nothing, without particles left from an
    // earlier hit. The object must also be activated, since takeParts() hid it.
    vfx->stop();
    vfx->clear();
    vfx->play();
    vfx->gameObject()->setActive(true);
}

void Gorilla::onAnimHitGround() {
    if (Player* p = Player::current()) p->onGorillaHitsGround();
    GorillaBreakableObject::OnGorillaHitGround(this);
    const wc::Vec3 me = transform()->position();
    wc::Audio::playAt("GorillaHitGround", me, 1);
    playHitVfx(hitVFX.get());

    const wc::Vec3 center = characterHoldTransform ? characterHoldTransform->position() : me;
    // Colliders are searched around the holding point when there is one, while the push below
    // starts from the gorilla's position. The buffer is fixed, so at most kMaxHitColliders are
    // handled per hit.
    const int n = wc::Physics::overlapSphereNonAlloc(center, explosionRad, hColliders_, kMaxHitColliders, groundHitMask());
    const float F = explosionForceMul * kGroundHitForce;
    const float U = explosionUpwardMultiplier;
    wc::Vec3 playerPos = me;
    if (Player* p = Player::current()) playerPos = p->transform()->position();
    // The loop goes by collider, not by character: someone with several colliders in range is told
    // of the blast, pushed and damaged once for each.
    for (int i = 0; i < n; ++i) {
        wc::Collider* col = hColliders_[i];
        if (!col) continue;
        wc::Rigidbody* B = col->attachedRigidbody();
        Character* C = col->gameObject()->getComponentInParent<Character>();
        if (C && outOfChasingReach(C, me.y)) continue;
        if (C) C->onExplode();
        // A character's collider without a body still triggers onExplode(), but there is nothing
        // to push and no damage is counted.
        if (!B) continue;
        if (C || !B->gameObject()->getComponentInParent<PlayerKillerBase>()) {
            // The last argument sets how far the push is tilted upwards. With U at 1 it lies
            // between 0.3 and 2.1, so bodies fly at differing angles.
            B->addExplosionForce(F * U, me, explosionRad, 3 * U * wc::Random::range(0.1f, 0.7f));
        } else {
            // A thrown object is pushed away from the player, not from the gorilla.
            wc::Vec3 dir = playerPos - B->position();
            if (glm::dot(dir, dir) > 1e-8f) dir = glm::normalize(dir);
            dir.y = 0;
            dir = wc::angleAxis(wc::Random::range(-35.f, 35.f), wc::Vec3(0, 1, 0)) * dir;
            // The blast centre is set on the player's side of the object, which drives it the
            // other way. Its distance is capped at 0.7 of the radius to keep the object inside the
            // blast: with radius 10, an object 4 away gets 4, one 9 away gets 7. Without a player
            // the gorilla's own position is used instead.
            const float reach = std::min(0.7f * explosionRad, glm::distance(B->position(), me));
            B->addExplosionForce(F * U * 2.2f, B->position() + dir * reach, explosionRad,
                                 9 * U * wc::Random::range(0.1f, 0.7f));
        }
        if (C) {
            const float d = glm::distance(me, B->position());
            // Damage grows with body mass and falls with distance, down to a floor of 3%, which
            // also covers a body whose centre lies outside the radius. With F 3250, mass 3, radius
            // 10 and distance 5, it is 3250 × 3 × 0.5 / 6000, about 0.81.
            float damage = F * B->mass() * std::max(0.03f, (explosionRad - d) / explosionRad) / 6000;
            // The character in the gorilla's hand takes double damage from each of its bodies.
            if (C == holdEnemy.get()) damage *= 2;
            C->recieveDamage(damage);
        }
    }
    AnimalsEventsManager::TriggerManager::TriggerGorillaHitGround(this);
    VibrationController::Light();
    ++numGroundHitsReleased;
}

// The held character is first told that the hit has ended, then the object is released and the
// event sent, and the actual throw comes last. Listeners of the event therefore run before the
// character is thrown.
void Gorilla::throwOutEnemy() {
    Character* held = holdEnemy.get();
    if (held) held->onGorillaHitEnd();
    if (HoldableByGorilla* h = holdableByGorillaObj.get()) h->onReleasedByGorilla(this);
    AnimalsEventsManager::TriggerManager::TriggerGorillaHitEnd(this);
    if (held) held->throwOutFromGorillaHit();
}

void Gorilla::vanishWithEffect(wc::GameObject* animal, wc::GameObject* hideVfx) {
    if (hideVfx) {
        hideVfx->setActive(true);
        // The effect must leave the animal before the animal is destroyed, or it would go with it.
        // It then lives on its own for 1 s.
        hideVfx->transform()->detachToRoot();
        wc::Ref<wc::GameObject> vfx(hideVfx);
        wc::Tweens::delayedCall(1, [vfx] {
            if (vfx) wc::destroy(vfx.get());
        });
    }
    wc::destroy(animal);
}

void Gorilla::onGorillaActionEnd() { vanishWithEffect(gameObject(), hideVfxObj.get()); }

void Gorilla::collapse(wc::GameObject* animal, wc::Animator* anim, std::vector<wc::Ref<wc::Rigidbody>>& bodies,
                       const wc::Vec3& hitDir, float power) {
    wc::Vec3 dir = glm::dot(hitDir, hitDir) > 1e-8f ? glm::normalize(hitDir) : wc::Vec3(0, 0, 1);
    // Every hit throws upwards too. A hit along (1, 0, 0) becomes (1, 1, 0) and, normalized, about
    // (0.71, 0.71, 0), which is 45 degrees. A missing direction counts as +z.
    dir.y = 1;
    dir = glm::normalize(dir);
    // A running animator would keep setting the pose against the physics.
    if (anim) anim->setEnabled(false);
    // Destroyed bodies are dropped here because the loop below uses each one without a null test.
    // If none is left, the root gets a new body so the animal still falls.
    std::erase_if(bodies, [](const wc::Ref<wc::Rigidbody>& b) { return !b; });
    if (bodies.empty()) bodies.emplace_back(animal->addComponent<wc::Rigidbody>());
    const wc::Vec3 at = animal->transform()->position();
    for (auto& r : bodies) {
        wc::Rigidbody* b = r.get();
        b->setVelocity(wc::Vec3(0));
        b->setAngularVelocity(wc::Vec3(0));
        // The body has to be dynamic before the force is added, or the push would be lost.
        b->setKinematic(false);
        b->setDetectCollisions(true);
        // All bodies are pushed at the animal's own position rather than at their centres, so they
        // also start to spin. The strength varies between 90% and 100%.
        b->addForceAtPosition(dir * power * wc::Random::range(0.9f, 1.f), at, wc::ForceMode::Acceleration);
    }
    wc::Ref<wc::GameObject> ref(animal);
    wc::Tweens::delayedCall(1, [ref] {
        if (ref) wc::destroy(ref.get());
    });
}

void Gorilla::onHit(const wc::Vec3& hitDir, float power) {
    setDeadMaterials();
    isDead = true;
    collapse(gameObject(), animator.get(), allBodies, hitDir, power);
}

void Gorilla::applyDeadMaterials(wc::GameObject* animal, const std::vector<DeadObjMatData>& data,
                                 const std::shared_ptr<wc::Material>& g) {
    // Materials set per object take precedence. Once that list has an entry, the general material
    // is not used, even for entries that are skipped.
    if (!data.empty()) {
        for (const DeadObjMatData& d : data) {
            wc::Renderer* r = d.gameObject ? d.gameObject->getComponent<wc::Renderer>() : nullptr;
            if (!r || d.materials.empty()) continue;
            std::vector<std::shared_ptr<wc::Material>> mats;
            for (auto& m : d.materials)
                if (m.get()) mats.push_back(m.shared());
            // Unset materials were left out above; if none remain, the renderer keeps its look
            // instead of getting an empty list.
            if (!mats.empty()) r->setMaterials(mats);
        }
        return;
    }
    if (!g) return;
    for (wc::Renderer* r : animal->getComponentsInChildren<wc::Renderer>(true)) {
        std::vector<std::shared_ptr<wc::Material>> mats = r->sharedMaterials();
        if (mats.empty()) continue;
        // Up to 9 slots are all replaced; from 10 on, just the first one is.
        if (mats.size() < 10) std::fill(mats.begin(), mats.end(), g);
        else mats[0] = g;
        r->setSharedMaterials(mats);
    }
}

void Gorilla::setDeadMaterials() { applyDeadMaterials(gameObject(), deadMaterialsData, generalDeadMaterial.shared()); }

}  // namespace game
