/*
 * Every late update first puts back what was altered last frame, then casts a ray to the target
 * and alters what it hits, so an object that no longer blocks the view recovers by itself. Trigger
 * callbacks keep a separate list of objects touching the sphere, which is applied only in
 * see-through mode. hidedRenderers remembers the altered renderers, and in that mode initMaterials
 * holds their own materials at the same index.
 */
#include "game/camera/CameraTargetViewOverlapHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace game {

void CameraTargetViewOverlapHandler::onCreate() {
    hits.resize(kMaxHits);
    init();
}

void CameraTargetViewOverlapHandler::init() {
    // A repeated init drops the earlier sphere before adding another.
    if (sphereCollider) wc::Engine::destroyImmediate(sphereCollider.get());
    sphereCollider.reset();
    if (sphereTriggerRad > 0) {
        auto* sphere = gameObject()->addComponent<wc::SphereCollider>();
        sphere->setTrigger(true);
        sphere->setRadius(sphereTriggerRad);
        sphereCollider = sphere;
    }
    hiddenObjectsMats.clear();
    std::shared_ptr<wc::Material> mat = hiddenObjectsMat.shared();
    // Entry n holds the see-through material n times, so seeThrough can pick a full set by a
    // renderer's material count.
    for (int n = 0; n < kMaxMaterials; ++n) hiddenObjectsMats.emplace_back(size_t(n), mat);
}

bool CameraTargetViewOverlapHandler::hideable(const wc::GameObject* go) const {
    // Layer 3 tests the mask against 1 << 3 = 8; the & 31 keeps the shift inside 32 bits.
    return go && (hideableObjectsLayersMask & (1u << (go->layer() & 31))) != 0;
}

void CameraTargetViewOverlapHandler::onTriggerEnter(wc::Collider* other) {
    // One entry per collider: an object with two colliders inside is listed twice and stays listed
    // until both have left.
    if (other && hideable(other->gameObject())) hittedHideableObjects.emplace_back(other->gameObject());
}

void CameraTargetViewOverlapHandler::onTriggerExit(wc::Collider* other) {
    if (!other) return;
    auto it = std::find(hittedHideableObjects.begin(), hittedHideableObjects.end(), other->gameObject());
    if (it != hittedHideableObjects.end()) hittedHideableObjects.erase(it);
}

int CameraTargetViewOverlapHandler::castToTarget() {
    if (!target) return 0;
    wc::Vec3 from = transform()->position();
    wc::Vec3 to = target->position();
    float distance = glm::length(to - from);
    if (distance <= 0) return 0;
    // The distance ends the ray at the target, so things behind it stay as they are.
    return wc::Physics::raycastNonAlloc(wc::Ray(from, to - from), hits.data(), kMaxHits, distance,
                                        hideableObjectsLayersMask);
}

bool CameraTargetViewOverlapHandler::listed(const wc::Renderer* r) const {
    return std::find(hidedRenderers.begin(), hidedRenderers.end(), r) != hidedRenderers.end();
}

void CameraTargetViewOverlapHandler::restoreAll() {
    for (size_t i = 0; i < hidedRenderers.size(); ++i) {
        wc::Renderer* r = hidedRenderers[i].get();
        if (!r) continue;
        r->setEnabled(true);
        // hide() stores no materials, so after a frame in that mode there are none to put back.
        if (i < initMaterials.size()) r->setSharedMaterials(initMaterials[i]);
    }
    hidedRenderers.clear();
    initMaterials.clear();
}

void CameraTargetViewOverlapHandler::seeThrough(wc::GameObject* go) {
    for (wc::Renderer* r : go->getComponentsInChildren<wc::Renderer>()) {
        // A renderer already listed wears the see-through set; saving that as its own would lose
        // the real materials.
        if (!r->enabled() || listed(r)) continue;
        int count = r->materialCount();
        if (count >= kMaxMaterials) {
            if (!tooManyLogged_) wc::Log::warn("CameraTargetViewOverlapHandler: \"" + r->gameObject()->name() +
                                               "\" has too many materials to see through; left as it is");
            tooManyLogged_ = true;
            continue;
        }
        hidedRenderers.emplace_back(r);
        initMaterials.push_back(r->sharedMaterials());
        r->setSharedMaterials(hiddenObjectsMats[size_t(count)]);
    }
}

void CameraTargetViewOverlapHandler::hide(wc::GameObject* go) {
    for (wc::Renderer* r : go->getComponentsInChildren<wc::Renderer>()) {
        if (!r->enabled()) continue;
        hidedRenderers.emplace_back(r);
        r->setEnabled(false);
    }
}

void CameraTargetViewOverlapHandler::onLateUpdate() {
    bool seeThroughMode = bool(hiddenObjectsMat);
    restoreAll();
    int n = castToTarget();
    for (int i = 0; i < n; ++i) {
        wc::Collider* c = hits[size_t(i)].collider;
        if (!c) continue;
        if (seeThroughMode) seeThrough(c->gameObject());
        else hide(c->gameObject());
    }
    if (!seeThroughMode) return;
    // seeThrough dereferences its argument, so refs to destroyed objects have to go first.
    std::erase_if(hittedHideableObjects, [](const wc::Ref<wc::GameObject>& g) { return !g; });
    for (const wc::Ref<wc::GameObject>& g : hittedHideableObjects) seeThrough(g.get());
}

}  // namespace game
