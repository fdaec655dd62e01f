/*
 * Turns a held finger into a stream of bees and aimed hands. Creation hides the gun and prepares a
 * hidden base bee, and the start stores the hands and their rest rotations. An update then runs in
 * a fixed order: hands back to rest, a one-time power-up dressing, the checks for the selected
 * type and a running level, the cooldown with its shot, and last the aiming. A shot finds its
 * target point first, then clones the base bee, sets it up while it is hidden, launches it and
 * announces it.
 */
#include "game/player/BeesGun.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Plane.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/animals/Bee.h"
#include "game/cycle/GameController.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/Player.h"

namespace game {

namespace {
constexpr float kRayLength = 1000;
constexpr float kFallbackPlaneDist = 50;
constexpr float kAimDist = 10;
constexpr float kLaunchAhead = 0.8f;

// Without a controller the level counts as unfinished, so the started flag alone decides.
bool levelRunning() {
    GameController* gc = GameController::current();
    return GameController::GameStarted && !(gc && gc->gameFinished);
}
}  // namespace

void BeesGun::onCreate() {
    current_ = this;
    gameObject()->setActive(false);
    // The reference and the hiding above come first, so they hold even for a gun that has no bee
    // prefab.
    if (beePrefab.empty()) return;
    // Made under the hidden gun and hidden itself, so the base bee never starts.
    wc::InstantiateOptions o;
    o.parent = transform();
    wc::GameObject* copy = wc::instantiate(beePrefab, o);
    if (!copy) return;
    copy->setActive(false);
    baseBee.reset(copy->getComponent<Bee>());
}

void BeesGun::onStart() {
    Player* p = Player::current();
    if (!p) return;
    leftHandAnimator = p->leftHand;
    rightHandAnimator = p->rightHand;
    if (leftHandAnimator) initLeftHandLocRot = leftHandAnimator->transform()->localRotation();
    if (rightHandAnimator) initRightHandLocRot = rightHandAnimator->transform()->localRotation();
    handsReseted = true;
}

void BeesGun::resetHands() {
    if (leftHandAnimator) leftHandAnimator->transform()->setLocalRotation(initLeftHandLocRot);
    if (rightHandAnimator) rightHandAnimator->transform()->setLocalRotation(initRightHandLocRot);
    handsReseted = true;
}

// Changes the base bee instead of single shots. The list gets one entry per material slot: a
// renderer with 3 slots gets the same material 3 times, and one that reports 0 still gets 1.
void BeesGun::dressForPowerUp() {
    std::shared_ptr<wc::Material> mat = beesPowerUpMat.shared();
    if (!baseBee || !mat) return;
    for (wc::Renderer* r : baseBee->gameObject()->getComponentsInChildren<wc::Renderer>(true))
        r->setSharedMaterials(std::vector<std::shared_ptr<wc::Material>>(size_t(std::max(1, r->materialCount())), mat));
}

void BeesGun::onUpdate() {
    // While a finger is held the hands start each frame from rest and are aimed again below.
    if (!handsReseted && !wc::Input::pointerUp()) resetHands();
    // Runs once, on the first update that sees the game started, and reads the power-up at that
    // moment.
    if (!wasGameStarted && GameController::GameStarted) {
        wasGameStarted = true;
        if (GameController::IsPowerUpActive()) dressForPowerUp();
    }
    Player* p = Player::current();
    if (!p || p->getCurrentAnimalType() != AnimalType::Special) {
        // Switching to another animal ends the burst, so coming back needs a fresh press before
        // bees leave again.
        isShooting = false;
        return;
    }
    if (!levelRunning()) return;
    curShootCooldown -= wc::Time::deltaTime();
    if (wc::Input::pointerDown()) {
        // The cooldown keeps falling while no finger is down. After 2 idle seconds it stands near
        // -2, and without this reset about seven bees would leave in consecutive frames until the
        // 0.3 s steps had paid that back.
        if (curShootCooldown < 0) curShootCooldown = 0;
        isShooting = true;
    }
    if (wc::Input::pointerHeld() && isShooting && curShootCooldown <= 0) {
        // Adding, not assigning, keeps the overshoot of a frame: at -0.01 the next wait is 0.29 s,
        // so the average rate does not depend on the frame length. At most one bee leaves per
        // frame.
        curShootCooldown += shootCooldown;
        shoot();
    }
    if (wc::Input::pointerUp()) {
        curShootCooldown = 0;
        // The reset at the top of the update is skipped on the frame of the lift, so the hands go
        // back to rest here.
        if (isShooting) resetHands();
        isShooting = false;
    } else if (isShooting) {
        updateHandsLook();
    }
}

// Both hands share one direction, taken from the midpoint between them to a point 10 units deep
// under the finger, so they stay parallel.
void BeesGun::updateHandsLook() {
    wc::Camera* cam = wc::Camera::main();
    if (!cam || !leftHandAnimator || !rightHandAnimator) return;
    const wc::Vec2 finger = wc::Input::pointerPosition();
    const wc::Vec3 aim = cam->screenToWorldPoint(wc::Vec3(finger.x, finger.y, kAimDist));
    wc::Transform* hands[] = {leftHandAnimator->transform(), rightHandAnimator->transform()};
    const wc::Vec3 mid = (hands[0]->position() + hands[1]->position()) * 0.5f;
    wc::Vec3 dir = aim - mid;
    // A direction of almost no length cannot be normalized, so the hands keep their pose for this
    // frame.
    if (glm::dot(dir, dir) < 1e-8f) return;
    dir = glm::normalize(dir);
    for (wc::Transform* h : hands) {
        h->setRotation(wc::fromToRotation(wc::Vec3(1, 0, 0), dir));
        // After the X axis has been turned onto the direction, the roll around it is still
        // arbitrary. Replacing the local X angle fixes it, and the other two angles stay.
        wc::Vec3 e = h->localEulerAngles();
        e.x = handsAimAngleX;
        h->setLocalEulerAngles(e);
    }
    handsReseted = false;
}

void BeesGun::shoot() {
    wc::Camera* cam = wc::Camera::main();
    if (!cam) return;
    const wc::Vec2 finger = wc::Input::pointerPosition();
    const wc::Ray ray = cam->screenPointToRay(wc::Vec3(finger.x, finger.y, 0));
    wc::RaycastHit hit;
    // Bees fly on "Ignore Raycast", so a later bee never aims at an earlier one.
    if (wc::Physics::raycast(ray, hit, kRayLength, wc::Physics::kDefaultRaycastLayers, wc::QueryTriggerInteraction::Ignore)) {
        throwPos = hit.point;
    } else {
        // With nothing hit, the target is where the ray meets a plane 50 units ahead, square to
        // the view. A ray through the screen centre travels 50 units, one 30 degrees off about
        // 57.7.
        const wc::Vec3 fwd = cam->transform()->forward();
        const wc::Plane plane(fwd, cam->transform()->position() + fwd * kFallbackPlaneDist);
        float enter = 0;
        if (!plane.raycast(ray, enter)) return;
        throwPos = ray.point(enter);
    }
    Player* p = Player::current();
    if (p) p->onBeesShoot();
    // The bees need the rig's launch point.
    if (!baseBee || !p || !p->throwPosObj) return;
    wc::GameObject* copy = wc::instantiate(*baseBee->gameObject());
    Bee* bee = copy ? copy->getComponent<Bee>() : nullptr;
    if (!bee) return;
    float mul = 1;
    if (GameController::IsPowerUpActive()) {
        if (powerUpScaleMul != 1) copy->transform()->setLocalScale(copy->transform()->localScale() * powerUpScaleMul);
        mul = powerUpDamageMul;
        bee->stingsMul = powerUpStingsMul;
    }
    // Placed before it is shown, so its body starts where it leaves.
    wc::Transform* launch = p->throwPosObj->transform();
    copy->transform()->setPosition(launch->position() + launch->forward() * kLaunchAhead);
    copy->setActive(true);
    // Damage is set before the launch and the spawn event, so listeners receive a finished bee.
    // With the default values the power-up gives 1 * 2 = 2.
    bee->damage = mul * beeDamage;
    bee->damageHead = mul * beeDamageHead;
    bee->launchAtPos(throwPos);
    AnimalsEventsManager::TriggerManager::TriggerSpecialSpawn(bee);
}

}  // namespace game
