/*
 * Drives a charging animal with physics steps and spreads its hits. onStart() gathers the parts
 * and starts the run; from then on each frame warns the characters ahead, while each physics step
 * sets the velocity and counts down the life. Contacts go to hitCharacter(), which works out
 * point, direction and damage for the character. The static helpers take all their state as
 * arguments, which lets ElephantInGroup use the same run, life and hit rules without being an
 * Elephant.
 */
#include "game/animals/Elephant.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/Gorilla.h"
#include "game/characters/Character.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"

namespace game {

namespace {
// The steady downward pull, in steps of gravity: keeps the runner on the ground.
constexpr float kGroundPull = 12;
}  // namespace

Elephant::Elephant() {
    animalType = AnimalType::Elephant;
    lifeTime = 2.5f;
    offsetFromPlayer = 3;
    checkWillHitRadius = 1.3f;
}

void Elephant::activatePowerUp() {
    GameSettings* s = GameSettings::config();
    if (!s) return;
    // Both changes multiply the current values, so a second call would compound them. Without a
    // config the elephant keeps its normal size and power.
    transform()->setLocalScale(transform()->localScale() * s->puElephantScale);
    throwAwayPowerMul *= s->puElephantThrowAwayPowerMul;
}

void Elephant::takeParts(wc::GameObject* elephant, wc::Ref<wc::Animator>& anim, wc::Ref<wc::GameObject>& hideVfx,
                         wc::Ref<wc::Rigidbody>& b) {
    anim = elephant->getComponentInChildren<wc::Animator>(true);
    // The effect child is hidden here and shown again by Gorilla::vanishWithEffect() at the end of
    // the life. An animal without that child simply has no effect.
    if (wc::Transform* t = elephant->transform()->find("HideVFX")) {
        hideVfx = t->gameObject();
        t->gameObject()->setActive(false);
    }
    b = elephant->getComponent<wc::Rigidbody>();
    if (wc::Rigidbody* r = b.get()) {
        r->setDrag(0.5f);
        r->setAngularDrag(1);
    }
}

void Elephant::onStart() {
    // The parts come first because startRunning() plays the clip on the animator found here.
    takeParts(gameObject(), animator, hideVfxObj, body);
    startRunning();
}

void Elephant::startRunning() {
    if (isRunning) return;
    isRunning = true;
    if (wc::Animator* a = animator.get()) a->play("Run");
    GameSettings::PlayElephantTypeFootstepsSound();
    VibrationController::Light();
}

// Not the called animal's timed end: the elephant counts its life in physics steps.
void Elephant::onUpdate() { checkWillHitEnemies(); }

void Elephant::checkWillHitEnemies() {
    // With the default offset 5 and radius 1.3, the circle covers 3.7 to 6.3 units straight ahead
    // of the elephant.
    wc::Vec3 centre = transform()->position() + transform()->forward() * checkWillHitForwardOffset;
    const float r2 = checkWillHitRadius * checkWillHitRadius;
    // A warned character may react at once; the list is read by index so additions are safe.
    const std::vector<Character*>& all = Character::allChars();
    for (size_t i = 0; i < all.size(); ++i) {
        Character* c = all[i];
        if (!c || c->isGood || c->isDead) continue;
        wc::Vec3 d = c->hipsPos() - centre;
        // Height is dropped, so the test is a flat circle. Squared lengths are compared, which
        // avoids a square root per character.
        d.y = 0;
        if (glm::dot(d, d) <= r2) c->onElephantAnimalWillHit(this);
    }
}

void Elephant::runStep(wc::Rigidbody* b, wc::Transform* t, float speed) {
    if (!b) return;
    // The velocity is replaced, not added to, so the downward part stays constant instead of
    // building up, and knocks from collisions do not slow the run. With a 0.02 s step and gravity
    // of 9.81, the pull is about 2.35 units per second.
    b->setVelocity(t->forward() * speed + wc::Physics::gravity() * wc::Time::fixedDeltaTime() * kGroundPull);
}

bool Elephant::lifeStep(float& life, wc::GameObject* elephant, wc::GameObject* hideVfx) {
    life -= wc::Time::fixedDeltaTime();
    // A life of exactly 0 still lasts one more step. `life` is a reference, so the caller's own
    // field is counted down.
    if (life >= 0) return false;
    Gorilla::vanishWithEffect(elephant, hideVfx);
    return true;
}

void Elephant::onFixedUpdate() {
    // An animal already marked for destruction must not run or vanish again.
    if (gameObject()->isBeingDestroyed()) return;
    if (isRunning) runStep(body.get(), transform(), runSpeed);
    lifeStep(lifeTime, gameObject(), hideVfxObj.get());
}

void Elephant::hitCharacter(wc::Component* elephant, wc::Rigidbody* b, const wc::Collision& collision,
                            const GSMinMaxFloat& dmg, float throwAwayPowerMul) {
    if (!collision.gameObject || elephant->gameObject()->isBeingDestroyed()) return;
    Character* c = collision.gameObject->getComponentInParent<Character>();
    if (!c) return;
    // A collision without contact points falls back to the character's hips.
    const wc::Vec3 at = collision.contacts.empty() ? c->hipsPos() : collision.contacts[0].point;
    wc::Vec3 dir = b ? b->velocity() : elephant->transform()->forward();
    // A nearly still body has no usable direction, so the facing replaces it; normalizing a zero
    // vector would give invalid numbers.
    dir = glm::dot(dir, dir) > 1e-8f ? glm::normalize(dir) : elephant->transform()->forward();
    // The damage is drawn anew from the range for each contact.
    c->onElephantHit(elephant, at, dir, dmg.getRandValue(), throwAwayPowerMul);
}

void Elephant::onContactEnter(const wc::Collision& collision) {
    hitCharacter(this, body.get(), collision, damage, throwAwayPowerMul);
}

}  // namespace game
