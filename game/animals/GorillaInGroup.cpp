/*
 * Makes and drives the extra gorillas that land beside the called one. GetNew copies a gorilla
 * template, carries its settings over to a GorillaInGroup and destroys the Gorilla component; init
 * then starts the landing clip, whose events deal the damage and finally make the copy vanish.
 * init must run before those events and before onHit, because it fills in the animator, effects
 * and bodies they use.
 */
#include "game/animals/GorillaInGroup.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/animals/GorillaAnimEventsHandler.h"
#include "game/animals/GroupAnimalsVisualManager.h"
#include "game/cycle/GameController.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"
#include "game/settings/AnimalDescription.h"
#include "game/settings/GameSettings.h"

namespace game {

void GorillaInGroup::onCreate() { all_.insert(this); }

void GorillaInGroup::onDestroy() { all_.erase(this); }

GorillaInGroup* GorillaInGroup::GetNew(int sizeIDx) {
    wc::GameObject* made = GroupAnimalsVisualManager::NewGroupCopy(AnimalType::Gorilla, Player::GorillaPrefab(), sizeIDx);
    Gorilla* source = made ? made->getComponent<Gorilla>() : nullptr;
    // A template without a Gorilla gives no settings to copy, so the object just made is destroyed
    // and the caller gets null.
    if (!source) {
        if (made) wc::Engine::destroy(made);
        return nullptr;
    }
    wc::GameObject* go = source->gameObject();
    // Kept inactive during the swap, so the object is never active with both components on it.
    go->setActive(false);
    auto* copy = go->addComponent<GorillaInGroup>();
    // With Gorilla's default radius of 2 the copy reaches 0.8. The grab radius is carried over
    // unscaled.
    copy->explosionRad = source->explosionRad * kCopyShare;
    copy->explosionForceMul = source->explosionForceMul * kCopyShare;
    copy->explosionUpwardMultiplier = source->explosionUpwardMultiplier * kCopyShare;
    copy->enemyGrabRad = source->enemyGrabRad;
    copy->characterHoldTransform = source->characterHoldTransform;
    copy->generalDeadMaterial = source->generalDeadMaterial;
    copy->deadMaterialsData = source->deadMaterialsData;
    source->setEnabled(false);
    // source is invalid from here on, so every setting has to be copied above this line.
    wc::Engine::destroyImmediate(source);
    go->setActive(true);
    // The handler looks only for a Gorilla by itself, so the copy has to be handed to it.
    if (auto* h = go->getComponentInChildren<GorillaAnimEventsHandler>(true)) h->gorillaInGroup = copy;
    return copy;
}

void GorillaInGroup::init() {
    Gorilla::takeParts(gameObject(), animator, hideVfxObj, hitVFX, allBodies);
    wc::Animator* a = animator.get();
    if (!a) return;
    a->play("HitGroundAnim", 0, 0);
    // Copies start within half a second of each other, not in step.
    const float speed = a->speed;
    a->speed = 0;
    wc::Ref<wc::Animator> ref(a);
    wc::Tweens::delayedCall(wc::Random::range(0.f, 0.5f), [ref, speed] {
        if (ref) ref->speed = speed;
    });
}

void GorillaInGroup::onAnimHitGround() {
    if (Player* p = Player::current()) p->onGorillaHitsGround();
    Gorilla::playHitVfx(hitVFX.get());
    const wc::Vec3 me = transform()->position();
    // The query is centred on the hold point when there is one, but the falloff below is measured
    // from the copy's own position.
    const wc::Vec3 center = characterHoldTransform ? characterHoldTransform->position() : me;
    const int n = wc::Physics::overlapSphereNonAlloc(center, explosionRad, hColliders_, Gorilla::kMaxHitColliders,
                                                     Gorilla::groundHitMask());
    for (int i = 0; i < n; ++i) {
        wc::Collider* col = hColliders_[i];
        wc::Rigidbody* B = col ? col->attachedRigidbody() : nullptr;
        Character* C = col ? col->gameObject()->getComponentInParent<Character>() : nullptr;
        if (!B || !C || C == holdEnemy.get()) continue;
        const float d = glm::distance(me, B->position());
        // With force 0.4, radius 0.8, mass 10 and distance 0.4 the falloff is 0.5 and the damage
        // about 0.22. The 0.03 floor keeps damage positive for a body whose centre lies beyond the
        // radius. Each collider found counts, so one character can be damaged several times by a
        // single ground hit.
        C->recieveDamage(explosionForceMul * 3250 * B->mass() * std::max(0.03f, (explosionRad - d) / explosionRad) /
                         6000 * kDamageShare);
    }
    VibrationController::Light();
}

void GorillaInGroup::onHitAnimEnd() {
    if (Character* c = holdEnemy.get()) c->onGorillaHitEnd();
}

void GorillaInGroup::onGorillaActionEnd() { Gorilla::vanishWithEffect(gameObject(), hideVfxObj.get()); }

void GorillaInGroup::onHit(const wc::Vec3& hitDir, float power) {
    // Only the first hit makes the copy fall; later ones would apply the materials and the push
    // again.
    if (hittedByEnemy) return;
    hittedByEnemy = true;
    setDeadMaterials();
    Gorilla::collapse(gameObject(), animator.get(), allBodies, hitDir, power);
}

void GorillaInGroup::setDeadMaterials() {
    Gorilla::applyDeadMaterials(gameObject(), deadMaterialsData, generalDeadMaterial.shared());
}

}  // namespace game
