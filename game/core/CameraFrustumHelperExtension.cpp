/*
 * Tests a renderer's bounds against the camera view through the shared manager; a null renderer
 * counts as out of view.
 */
#include "game/core/CameraFrustumHelperExtension.h"

#include "engine/render/Renderer.h"
#include "game/core/CameraFrustumHelperManager.h"

namespace game {

bool CameraFrustumHelperExtension::IsBoundsInCameraFrustum(const wc::Renderer* renderer) {
    return renderer && CameraFrustumHelperManager::IsBoundsInCameraFrustum(renderer->bounds());
}

}  // namespace game
