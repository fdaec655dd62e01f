/*
 * Holds a wall of rigid bodies still and lets it burst once. onCreate() gathers the bodies and the
 * fragment renderers, freezes the former and hides the latter, and puts everything on one layer.
 * onTriggerEnter() hands an elephant to breakWall(), which finds the impact point, frees and
 * pushes the bodies, and swaps the renderers. Those lists are the shared state, so pieces added
 * after onCreate() take no part in the break. init() and the end of breakWall() take and give back
 * the player's fixed look-at point.
 */
#include "game/animals/ElephantBreakWall.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/animals/Elephant.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
constexpr float kRayLength = 1000;
const char* const kWallLayer = "ElephantBreakWall";

void addBodies(wc::GameObject* root, std::vector<wc::Ref<wc::Rigidbody>>& out) {
    for (wc::Rigidbody* b : root->getComponentsInChildren<wc::Rigidbody>(true)) {
        // A fragment holder below the wall is gathered once: each piece takes one push.
        if (std::any_of(out.begin(), out.end(), [b](const wc::Ref<wc::Rigidbody>& r) { return r.get() == b; })) continue;
        out.emplace_back(b);
    }
}
}  // namespace

void ElephantBreakWall::onCreate() {
    allBodies.clear();
    addBodies(gameObject(), allBodies);
    fragmentsRenderers.clear();
    if (wc::GameObject* f = fragmentsRoot.get()) {
        addBodies(f, allBodies);
        for (wc::Renderer* r : f->getComponentsInChildren<wc::Renderer>(true)) {
            // Renderers that are already off are not remembered, so the break does not reveal
            // them.
            if (!r->enabled()) continue;
            r->setEnabled(false);
            fragmentsRenderers.emplace_back(r);
        }
    }
    // Kinematic bodies ignore gravity and pushes, which keeps the wall standing until breakWall().
    for (auto& b : allBodies)
        if (b) b->setKinematic(true);
    if (!lookAtPointObj) lookAtPointObj.reset(GameObjectHelper::getChildByName(gameObject(), "LookAtPoint"));
    const int layer = wc::Layers::nameToLayer(kWallLayer);
    // breakWall() casts its ray against this layer alone, so the wall and its fragments must both
    // be on it.
    GameObjectHelper::SetLayerRecursively(gameObject(), layer);
    if (wc::GameObject* f = fragmentsRoot.get()) GameObjectHelper::SetLayerRecursively(f, layer);
}

void ElephantBreakWall::init() {
    if (inited) return;
    inited = true;
    if (wc::GameObject* p = lookAtPointObj.get()) Player::SetFixLookAtPos(p->transform()->position(), 1);
}

void ElephantBreakWall::onTriggerEnter(wc::Collider* other) {
    if (isBroken || !other) return;
    // Only the called elephant: group copies carry their own component and pass through.
    if (Elephant* e = other->gameObject()->getComponentInParent<Elephant>()) breakWall(e);
}

void ElephantBreakWall::breakWall(Elephant* elephant) {
    // Tested here as well as in the trigger, because breakWall() is public and can be called
    // directly.
    if (isBroken) return;
    isBroken = true;
    VibrationController::Light();
    // The centre of the wall is the fallback when there is no elephant or the ray hits nothing.
    wc::Vec3 at = GameObjectHelper::getWorldBounds(gameObject()).center;
    if (elephant) {
        wc::RaycastHit hit;
        const wc::Ray ray(elephant->transform()->position(), elephant->transform()->forward());
        // The ray follows the elephant's facing, so the burst starts where its path meets the
        // wall. Trigger colliders are ignored and cannot stop it.
        if (wc::Physics::raycast(ray, hit, kRayLength, wc::Layers::mask({kWallLayer}), wc::QueryTriggerInteraction::Ignore))
            at = hit.point;
    }
    wc::Audio::playAt("WoodBreak", at, 1);
    for (auto& r : allBodies) {
        wc::Rigidbody* b = r.get();
        if (!b) continue;
        // Must come before the push, since a kinematic body does not react to forces.
        b->setKinematic(false);
        // The push weakens with distance from the impact point and ends at 7 units; mass plays no
        // part in this mode.
        b->addExplosionForce(kBreakForce, at, kBreakRadius, 0, wc::ForceMode::Acceleration);
    }
    for (auto& r : fragmentsRenderers)
        if (r) r->setEnabled(true);
    for (auto& r : hideOnBreakRenderers)
        if (r) r->setEnabled(false);
    // Nothing of the wall is captured, so the look-at point is released even if the wall is gone
    // by then.
    wc::Tweens::delayedCall(kCameraReleaseDelay, [] { Player::DisableFixLookAtPos(); });
}

}  // namespace game
