/*
 * Answers view queries from one shared frustum that is refreshed from the main camera every
 * update. A startup hook waits for the first loaded scene, then creates the persistent object that
 * owns the frustum. A run reset forgets that instance and waits for a first scene again.
 */
#include "game/core/CameraFrustumHelperManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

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
    // Set before the object is created, so a nested call cannot make a second manager.
    Inited_ = true;
    wc::GameObject* go = wc::GameObject::create("CameraFrustumHelper");
    // This init publishes the instance and takes a first camera reading, so queries work before
    // the first onUpdate.
    go->addComponent<CameraFrustumHelperManager>()->init();
    go->markPersistent();
}

void CameraFrustumHelperManager::init() {
    instance_ = this;
    if (inited_) return;
    inited_ = true;
    cameraFrustumHelper_.Update(wc::Camera::main());
}

// Queries see the camera as it was at this update; a later move in the same frame shows only after
// the next one.
void CameraFrustumHelperManager::onUpdate() { cameraFrustumHelper_.Update(wc::Camera::main()); }

void CameraFrustumHelperManager::listenForFirstScene() {
    listener_ = wc::SceneManager::addSceneLoaded([](wc::Scene*, wc::LoadSceneMode) {
        // The listener removes itself, so scenes loaded afterwards do not call Init.
        wc::SceneManager::removeSceneLoaded(listener_);
        listener_ = -1;
        Init();
    });
}

void CameraFrustumHelperManager::installStartupHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    listenForFirstScene();
    // A run reset drops every scene listener before the resets run.
    wc::Engine::onRunReset("game.cameraFrustum", [] {
        // The statics must be reset before listening again, because the reset writes -1 over
        // listener_ and would lose the new id.
        resetStatics();
        listenForFirstScene();
    });
}

void CameraFrustumHelperManager::resetStatics() {
    instance_.reset();
    Inited_ = false;
    listener_ = -1;
}

}  // namespace game
