/*
 * Turns a template copy of the elephant into a lighter follower and steers it through a locked and
 * a free phase. GetNew() swaps the Elephant component for this one, and initPosInGroup() records
 * the starting position and the distance to make up. onStart() then locks the body, and
 * onFixedUpdate() runs it, measures the way covered and calls unlock() when distance or time is
 * used up. Running, life and hits go through the static helpers of Elephant.
 */
#include "game/animals/ElephantInGroup.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/Elephant.h"
#include "game/animals/GroupAnimalsVisualManager.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"

namespace game {

ElephantInGroup* ElephantInGroup::GetNew(int sizeIDx) {
    wc::GameObject* go = GroupAnimalsVisualManager::NewGroupCopy(AnimalType::Elephant, Player::ElephantPrefab(), sizeIDx);
    Elephant* source = go ? go->getComponent<Elephant>() : nullptr;
    // A copy without an Elephant has no numbers to take over, so it is destroyed and the caller
    // gets null.
    if (!source) {
        if (go) wc::Engine::destroy(go);
        return nullptr;
    }
    // The object stays inactive while its components are swapped, and is turned on again once the
    // new one has its values.
    go->setActive(false);
    auto* copy = go->addComponent<ElephantInGroup>();
    // With the default range of 0 to 5, the copy hits for 0 to 1.
    copy->damage = {source->damage.min * kDamageShare, source->damage.max * kDamageShare};
    copy->runSpeed = source->runSpeed;
    copy->lifeTime = source->lifeTime;
    copy->offsetFromPlayer = source->offsetFromPlayer;
    copy->checkWillHitRadius = source->checkWillHitRadius;
    copy->checkWillHitForwardOffset = source->checkWillHitForwardOffset;
    source->setEnabled(false);
    // `source` is invalid from here on, so everything read from it has to be copied above.
    wc::Engine::destroyImmediate(source);
    go->setActive(true);
    return copy;
}

void ElephantInGroup::initPosInGroup(const wc::Vec3& locPosInGroup) {
    wasPos = transform()->position();
    // A copy placed 3 units behind the leader has z = -3 and therefore 3 units to cover. At z = 0
    // or ahead, it unlocks on its first physics step. Call this when the copy stands at its
    // starting place, since `wasPos` is taken from there.
    leftDistToUnlockContraints = -locPosInGroup.z;
}

void ElephantInGroup::onStart() {
    Elephant::takeParts(gameObject(), animator, hideVfxObj, body);
    if (wc::Rigidbody* b = body.get()) {
        // Saved before the height lock is added, so unlock() can restore exactly what the template
        // had.
        templateConstraints_ = b->constraints();
        b->setConstraints(templateConstraints_ | wc::RigidbodyConstraints::FreezePositionY);
        b->setDetectCollisions(false);
    }
    lockedConstraints = true;
    startRunning();
}

void ElephantInGroup::startRunning() {
    if (isRunning) return;
    isRunning = true;
    if (wc::Animator* a = animator.get()) a->play("Run");
    VibrationController::Medium();
}

// Copies of one call do not run in step: the end of the first frame moves each on a little.
void ElephantInGroup::onLateUpdate() {
    // Runs once per copy; later frames leave the animation alone.
    if (phaseAdvanced_) return;
    phaseAdvanced_ = true;
    if (wc::Animator* a = animator.get()) a->update(wc::Random::range(0.f, 1.f));
}

void ElephantInGroup::unlock() {
    if (!lockedConstraints) return;
    lockedConstraints = false;
    if (wc::Rigidbody* b = body.get()) {
        b->setConstraints(templateConstraints_);
        b->setDetectCollisions(true);
    }
}

void ElephantInGroup::onFixedUpdate() {
    if (gameObject()->isBeingDestroyed()) return;
    if (isRunning) Elephant::runStep(body.get(), transform(), runSpeed);
    if (lockedConstraints) {
        const wc::Vec3 now = transform()->position();
        wc::Vec3 moved = now - wasPos;
        moved.y = 0;
        // The distance is what the body really moved on the flat, summed step by step, so a slower
        // copy unlocks later. At 8 units per second, 4 units take about half a second.
        leftDistToUnlockContraints -= glm::length(moved);
        wasPos = now;
        lockedConstraintsElepasedTime += wc::Time::fixedDeltaTime();
        // The time limit frees a copy that is held up or starts far behind.
        if (lockedConstraintsElepasedTime > kMaxLockedTime || leftDistToUnlockContraints <= 0) unlock();
    }
    // The life also runs during the locked phase, so a long catch-up shortens the time left for
    // hitting.
    Elephant::lifeStep(lifeTime, gameObject(), hideVfxObj.get());
}

void ElephantInGroup::onContactEnter(const wc::Collision& collision) {
    Elephant::hitCharacter(this, body.get(), collision, damage, throwAwayPowerMul);
}

}  // namespace game
