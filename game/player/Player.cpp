/*
 * Runs the rig's frame: the view, the check for close enemies, the shake, and the effects of a
 * loss or a win. During play the update looks for an enemy near enough to strike, while before and
 * after play it turns the view. The late update then turns the view, applies the shake offset and
 * reads the tap, in that order, so a tap is cast through the view as it is drawn. Both stop while
 * the shop is active.
 */
#include "game/player/Player.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/RamEnemy.h"
#include "game/cycle/GameController.h"
#include "game/economy/Shop.h"
#include "game/level/ChasingMode.h"
#include "game/player/CalledAnimal.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
const wc::Vec3 kEyeOffset{0, 2, 0};
// Where the head of a character without a head body is taken to be, above its hips.
const wc::Vec3 kHeadAboveHips{0, 0.7f, 0};

// Squared distance on the ground plane, with height ignored: an enemy at (3, 10, 4) is 25 from the
// origin, just like one at (3, 0, 4).
float flatDist2(const wc::Vec3& a, const wc::Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

void Player::resetStatics() {
    current_.reset();
}

CalledAnimal* Player::ElephantPrefab() { return current_ ? current_->elephantPrefab.get() : nullptr; }
CalledAnimal* Player::GorillaPrefab() { return current_ ? current_->gorillaPrefab.get() : nullptr; }
CalledAnimal* Player::EaglePrefab() { return current_ ? current_->eaglePrefab.get() : nullptr; }

void Player::onCreate() {
    current_.reset(this);
    wc::Camera* main = wc::Camera::main();
    if (!main) main = wc::GameObject::findObjectOfType<wc::Camera>(true);
    camera.reset(main);
    if (main) {
        // As a child that keeps its world pose, the camera follows when the rig itself is turned
        // or moved.
        main->transform()->setParent(transform(), true);
        winVFX.reset(GameObjectHelper::getChildByName(main->gameObject(), "WinVFX"));
        if (winVFX) winVFX->setActive(false);
    }
    setUpHands();
    initAnimalsPrefabs();
}

// A destroyed rig leaves nothing running: its travel, shake and delayed calls carry it as
// their target and die with it here, and no one reaches it through `current`.
void Player::onDestroy() {
    wc::Tweens::kill(this);
    wc::Tweens::kill(transform());
    // Another rig may have registered itself since, and its reference must survive this one's end.
    if (current_.get() == this) current_.reset();
}

void Player::onUpdate() {
    if (Shop::IsActive()) return;
    GameController* gc = GameController::current();
    if (!winFXShowed && gc && gc->gameFinished && gc->isWin) tryShowWinVFX();
    // Outside play the view can turn here and again in the late update, so it then takes two steps
    // a frame.
    if ((gc && gc->gameFinished) || !GameController::GameStarted) updateCamera();
    else checkLose();
}

void Player::onLateUpdate() {
    if (Shop::IsActive()) return;
    updateCamera();
    lateUpdateShakeCameraUpdate();
    tapTest();
    wasControllerPress = false;
}

// --- camera ---

// The fixed look (SetFixLookAtPos) lives with the zone travel, which it outranks.

void Player::updateCamera() {
    // Before a chase starts the rig's rotation is left alone.
    if (ChasingMode::IsActive() && !GameController::GameStarted) return;
    const wc::Vec3 pos = transform()->position();
    Character* enemy = nullptr;
    float best = 0;
    for (Character* c : Character::allChars()) {
        if (!c || c->isGood || c->isDead || c->freezed) continue;
        const float d = flatDist2(c->hipsPos(), pos);
        if (!enemy || d < best) {
            enemy = c;
            best = d;
        }
    }
    RamEnemy* ram = nullptr;
    for (RamEnemy* r : RamEnemy::allRamEnemies()) {
        const float d = flatDist2(r->transform()->position(), pos);
        // `best` carries over from the enemy search, so a ram is taken only when it is nearer than
        // the nearest enemy. With an enemy at 9, a ram at 16 is ignored and one at 4 wins. The
        // first test covers the case without any enemy, where `best` is still 0 and no distance
        // could be below it.
        if ((!enemy && !ram) || d < best) {
            ram = r;
            best = d;
        }
    }
    const bool haveTarget = enemy || ram || lockLookAtForceLookPos || isFixedLookAtPos;
    if (haveTarget) {
        wc::Vec3 look;
        // Order of rank: the fixed point, the forced point, the ram, then the enemy. The enemy
        // branch can rely on `enemy` because one of the four must be present here.
        if (isFixedLookAtPos) look = fixLookAtPos;
        else if (lockLookAtForceLookPos) look = forceLookPos;
        else if (ram) look = ram->transform()->position();
        else look = enemy->headBody ? enemy->headBody->transform()->position() : enemy->hipsPos() + kHeadAboveHips;
        const wc::Vec3 dir = look - (pos + kEyeOffset);
        if (glm::dot(dir, dir) > 1e-8f) {
            const wc::Quat wanted = wc::lookRotation(glm::normalize(dir));
            const float m = isFixedLookAtPos ? fixedLookAtPosUpdCamSpeedMul : 1.f;
            // The share of the remaining turn made in this step: at 60 frames a second with both
            // factors 1 it is about 0.025. The upper limit keeps a long frame from turning past
            // the target.
            const float t = std::clamp(wc::Time::deltaTime() * 1.5f * m * cameraFollowSpeedMul, 0.f, 1.f);
            transform()->setRotation(wc::slerp(transform()->rotation(), wanted, t));
        }
    }
    // The extra speed falls by 1 per second, target or not: from 3 it is back at 1 after two
    // seconds.
    if (cameraFollowSpeedMul > 1) {
        cameraFollowSpeedMul -= wc::Time::deltaTime();
        if (cameraFollowSpeedMul < 1) cameraFollowSpeedMul = 1;
    }
}

void Player::ShakeCamera(float duration, float strengthMul, float delay) {
    if (Player* p = current()) p->shakeCamera(duration, strengthMul, delay);
}

void Player::shakeCamera(float duration, float strengthMul, float delay) {
    // Shakes do not add up. The flag is set at once, so a request that comes during the delay of
    // an earlier one is dropped too.
    if (isShakingCamera) return;
    isShakingCamera = true;
    // The callbacks hold a checked reference instead of a bare pointer, so they do nothing once
    // the rig is gone.
    wc::Ref<Player> self(this);
    wc::Tweens::shake([self] { return self ? self->addLocalCmareOffset : wc::Vec3(0); },
                      [self](const wc::Vec3& v) {
                          if (self) self->addLocalCmareOffset = v;
                      },
                      duration, wc::Vec3(strengthMul * 0.5f), 30, 50, true, true, this)
        .setDelay(delay)
        .setEase(wc::Ease::Linear)
        .onComplete([self] {
            if (self) self->isShakingCamera = false;
        });
}

void Player::onGorillaHitsGround() {
    GameSettings* s = GameSettings::config();
    if (s && s->shakeCameraOnGorillaHit) shakeCamera(0.3f, s->shakeCameraOnGorillaHitPowerMul, 0);
}

// The shake moves the rendered view only: the offset is added after the updates and taken
// back at the end of the frame, so the rig's logical position never changes.
void Player::lateUpdateShakeCameraUpdate() {
    if (addLocalCmareOffset == wc::Vec3(0)) return;
    wasPosBeforeUpdate = transform()->position();
    transform()->setPosition(wasPosBeforeUpdate + addLocalCmareOffset);
    startRoutine(onEndOfFrameCameraShake());
}

wc::Routine Player::onEndOfFrameCameraShake() {
    co_await wc::wait::endOfFrame();
    transform()->setPosition(wasPosBeforeUpdate);
}

// --- loss, death, win ---

void Player::checkLose() {
    const wc::Vec3 pos = transform()->position();
    // Compared as squares to avoid a root: 1.8 gives 3.24. Unlike the camera's search, this
    // distance includes height.
    const float r2 = loseEnemyDist * loseEnemyDist;
    for (Character* c : Character::allChars()) {
        if (!c || c->isGood || c->isDead || c->isGettingUp || c->usesRagdoll()) continue;
        const wc::Vec3 d = c->transform()->position() - pos;
        if (glm::dot(d, d) >= r2) continue;
        // The first match in list order strikes, not the nearest, and the search ends there, so
        // one enemy at most is told per frame. The player does not die here; the attack itself has
        // to lead to that.
        c->hitPlayer();
        return;
    }
}

void Player::kill() {
    // Further hits report no second loss until a revival clears the flag.
    if (isDead) return;
    isDead = true;
    if (GameController* gc = GameController::current()) gc->onFail();
    wc::Audio::playAt("Kill", transform()->position());
}

void Player::tryShowWinVFX() {
    // On a cage level the effect waits for the animal's release, which calls showWinVFX directly.
    if (winFXShowed || GameSettings::IsCageLevel()) return;
    showWinVFX();
}

void Player::onReleaseResuceAnimal() { showWinVFX(); }

void Player::showWinVFX() {
    if (winFXShowed) return;
    // Set before the effect is looked at, so a rig without one does not try again each frame after
    // a win.
    winFXShowed = true;
    if (!winVFX) return;
    wc::Ref<wc::GameObject> vfx = winVFX;
    wc::Tweens::delayedCall(0.5f, [vfx] {
        if (vfx) vfx->setActive(true);
    }).setTarget(this);
}

}  // namespace game
