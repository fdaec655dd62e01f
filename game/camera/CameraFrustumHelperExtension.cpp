/*
 * Tests a renderer's world bounds against the shared view volume; a null renderer answers false
 * before the manager is asked.
 */
#include "game/camera/CameraFrustumHelperExtension.h"

#include "engine/render/Renderer.h"
#include "game/camera/CameraFrustumHelperManager.h"

namespace game {

bool CameraFrustumHelperExtension::IsBoundsInCameraFrustum(const wc::Renderer* renderer) {
    return renderer && CameraFrustumHelperManager::IsBoundsInCameraFrustum(renderer->bounds());
}

}  // namespace game
