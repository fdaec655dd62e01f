/*
 * Keeps one shared view volume and answers visibility queries from it. The start-up hook is given
 * Init, which makes a persistent object holding the manager; init() registers it and fills the
 * volume, and onUpdate refreshes it from the main camera. The static queries go through current(),
 * which yields null until a manager is registered.
 */
#include "game/camera/CameraFrustumHelperManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/cycle/RunStartHook.h"

namespace game {

const CameraFrustumHelper* CameraFrustumHelperManager::current(const char* query) {
    if (instance_) return &instance_->cameraFrustumHelper_;
    wc::Log::error(std::string("CameraFrustumHelperManager.") + query + ": no manager yet, answering not in view");
    return nullptr;
}

bool CameraFrustumHelperManager::IsPointInCameraFrustum(const wc::Vec3& point) {
    const CameraFrustumHelper* h = current("IsPointInCameraFrustum");
    return h && h->Contains(point);
}

bool CameraFrustumHelperManager::IsBoundsInCameraFrustum(const wc::Bounds& bounds) {
    const CameraFrustumHelper* h = current("IsBoundsInCameraFrustum");
    return h && h->IntersectsBox(bounds, 0);
}

void CameraFrustumHelperManager::Init() {
    if (Inited_) return;
    Inited_ = true;
    wc::GameObject* go = wc::GameObject::create("CameraFrustumHelper");
    // Calling init() here fills the volume at once, so queries need not wait for the first
    // onUpdate.
    go->addComponent<CameraFrustumHelperManager>()->init();
    go->markPersistent();
}

void CameraFrustumHelperManager::init() {
    instance_ = this;
    if (inited_) return;
    inited_ = true;
    cameraFrustumHelper_.Update(wc::Camera::main());
}

void CameraFrustumHelperManager::onUpdate() { cameraFrustumHelper_.Update(wc::Camera::main()); }

void CameraFrustumHelperManager::installStartupHook() { RunStartHook::install("CameraFrustumHelper", Init, resetStatics); }

// Both are cleared together: with Inited_ left set, Init would return early and queries would find
// no manager.
void CameraFrustumHelperManager::resetStatics() {
    instance_.reset();
    Inited_ = false;
}

}  // namespace game
