/*
 * Measures the screen at creation and adds whole degrees to the camera's field of view when the
 * screen is tall enough; without a camera or a screen width the view is left alone.
 */
#include "game/camera/NarrowScreenCameraFOVController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

namespace game {

void NarrowScreenCameraFOVController::onCreate() {
    int width = wc::Application::screenWidth();
    if (width > 0) lastScreenRatio = float(wc::Application::screenHeight()) / float(width);
    updateCameraFOV();
}

void NarrowScreenCameraFOVController::updateCameraFOV() {
    int width = wc::Application::screenWidth();
    if (width <= 0) return;  // no screen yet: nothing to fit
    float ratio = float(wc::Application::screenHeight()) / float(width);
    camera = gameObject()->getComponent<wc::Camera>();
    if (!camera) return;
    initFov = camera->fieldOfView;
    // At 1000 by 2170 with the default settings, 0.17 / 0.05 = 3.4 rounds to 3 extra degrees.
    if (ratio >= minScreenRatio && FOV1GradDRatio > 0)
        camera->fieldOfView = initFov + wc::roundHalfEven((ratio - minScreenRatio) / FOV1GradDRatio);
    else
        camera->fieldOfView = initFov;
}

}  // namespace game
