#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

// Widens its camera's vertical field of view on screens taller than `minScreenRatio`
// (height / width), one degree per `FOV1GradDRatio` of extra ratio; once, at creation.
class NarrowScreenCameraFOVController : public wc::Component {
public:
    float minScreenRatio = 2;
    float FOV1GradDRatio = 0.05f;
    float initFov = 0;
    wc::Ref<wc::Camera> camera;
    float lastScreenRatio = 1;

    void updateCameraFOV();

    void onCreate() override;
};

}  // namespace game
