#include "game/characters/Enemy.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Enemy::onStart() {
    Character::onStart();
    turnToPlayer();
}

void Enemy::onUpdate() {
    if (!freezed) {
        Character::onUpdate();
        updateMove();
        return;
    }
    // A frozen enemy only finishes a panic run, and may tumble off a ledge doing it.
    if (!isPanicRun) return;
    updatePanicRun();
    freezed = false;
    checkFall();
    freezed = true;
}

void Enemy::updateMove() {
    if (isPanicRun) {
        updatePanicRun();
        return;
    }
    if (isDead || isInAction || isHolded || usesRagdoll() || !isWalkAnimPlaying()) return;
    wc::Vec3 p;
    if (!playerPos(p)) return;
    wc::Vec3 d = p - transform()->position();
    d.y = 0;
    // Right above or below the player: no heading to walk or turn along.
    if (glm::dot(d, d) < 1e-6f) return;
    d = glm::normalize(d);
    float dt = wc::Time::deltaTime();
    transform()->setPosition(transform()->position() + d * walkSpeed * dt);
    wc::Quat look = wc::lookRotation(d);
    float t = std::min(1.f, 15.f * dt);
    transform()->setRotation(glm::slerp(transform()->rotation(), look, t));
}

void Enemy::onSkunkToxicate(SkunkIslandCageAnimal* skunk, float damage, float toxicateRunTime) {
    if (isDead || isInAction || isHolded || usesRagdoll() || isToxicated) return;
    Character::onSkunkToxicate(skunk, damage, toxicateRunTime);
    startPanicRun(toxicateRunTime, true, true);
}

}  // namespace game
