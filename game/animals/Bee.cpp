/*
 * Flies a bee with one push and turns its first contact with a character into a delayed sting.
 * launchAtPos has to come first, since contacts count only while the body is non-kinematic and
 * free of gravity, the state it sets. onContactEnter then freezes the bee and starts two timers,
 * the sting after 0.15 s and the removal after 0.4 s. A bee that hits nobody is removed by
 * onUpdate when its lifetime runs out.
 */
#include "game/animals/Bee.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/player/StingObject.h"

namespace game {

namespace {
constexpr float kLaunchForce = 1500;
constexpr float kStingDelay = 0.15f;
constexpr float kGoneDelay = 0.4f;
constexpr float kPushForce = 1000;
}  // namespace

void Bee::onCreate() {
    all_.insert(this);
    animator.reset(gameObject()->getComponentInChildren<wc::Animator>(true));
    body.reset(gameObject()->getComponent<wc::Rigidbody>());
}

void Bee::onDestroy() { all_.erase(this); }

void Bee::onUpdate() {
    // A bee stuck on a character goes with its own delayed destroy, after its sting.
    if (hittedChar) return;
    // Counts from creation, not from the launch: nothing here asks whether the bee has been
    // launched.
    lifetime -= wc::Time::deltaTime();
    if (lifetime <= 0) wc::Engine::destroy(gameObject());
}

void Bee::launchAtPos(const wc::Vec3& pos) {
    if (launched) return;
    launched = true;
    wc::Audio::play("Bee");
    wc::Vec3 dir = pos - transform()->position();
    // Normalizing a zero vector gives NaN, so a target closer than 0.0001 units falls back on the
    // bee's own forward direction.
    if (glm::dot(dir, dir) < 1e-8f) dir = transform()->forward();
    dir = glm::normalize(dir);
    transform()->lookAt(pos);
    wc::Rigidbody* b = body.get();
    if (!b) return;
    b->setKinematic(false);
    b->setUseGravity(false);
    b->addForce(dir * kLaunchForce * launchSpeedMul, wc::ForceMode::Acceleration);
}

void Bee::onContactEnter(const wc::Collision& collision) {
    wc::Rigidbody* b = body.get();
    if (hittedChar || !b || b->isKinematic() || b->useGravity() || !collision.gameObject) return;
    Character* character = collision.gameObject->getComponentInParent<Character>();
    if (!character) return;
    hittedChar = true;
    hitPos = transform()->position();
    b->setKinematic(true);
    b->setDetectCollisions(false);
    if (animator && animator->hasState(0, "Attack")) animator->play("Attack", 0, 0);
    const bool head = collision.rigidbody && collision.rigidbody == character->headBody.get();
    wc::Ref<Bee> self(this);
    wc::Ref<Character> target(character);
    // Both are dropped with the bee: the tweens are its own.
    wc::Tweens::delayedCall(kStingDelay, [self, target, head] {
        if (self) self->stingCharacter(target.get(), head);
    }).setTarget(this);
    wc::Tweens::delayedCall(kGoneDelay, [self] {
        if (self) wc::Engine::destroy(self->gameObject());
    }).setTarget(this);
    // Acceleration mode leaves mass out, so light and heavy limbs get the same push of 700 to
    // 1000. It comes at once, ahead of the sting, and also for a character already dead.
    if (wc::Rigidbody* hit = collision.rigidbody)
        hit->addForce(transform()->forward() * (wc::Random::range(0.7f, 1.f) * kPushForce), wc::ForceMode::Acceleration);
}

void Bee::stingCharacter(Character* character, bool isHeadSting) {
    // The character may have died or gone in the 0.15 s since the contact; it then gets neither
    // damage nor a sting.
    if (!character || character->isDead) return;
    StingObject* nearest = nullptr;
    float best = 0;
    // Squared distances order the marks just as true distances do; at a tie the first one stays.
    // Without any mark the damage and the sting count still apply.
    for (StingObject* s : character->gameObject()->getComponentsInChildren<StingObject>(true)) {
        const wc::Vec3 d = s->transform()->position() - hitPos;
        const float dd = glm::dot(d, d);
        if (!nearest || dd < best) {
            nearest = s;
            best = dd;
        }
    }
    if (nearest) nearest->activate();
    character->recieveDamage(isHeadSting ? damageHead : damage);
    character->addBeeSting(this, stingsMul);
}

}  // namespace game
