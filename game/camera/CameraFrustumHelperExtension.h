#pragma once

namespace wc {
class Renderer;
}

namespace game {

// View tests on renderers, through the run's camera view volume.
class CameraFrustumHelperExtension {
public:
    // The renderer's world bounds in view; a missing renderer is not.
    static bool IsBoundsInCameraFrustum(const wc::Renderer* renderer);
};

}  // namespace game
