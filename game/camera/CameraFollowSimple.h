#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace game {

// Drags its camera after a target with per-frame smoothing (a fraction of the remaining
// way each frame, not per second) and optionally turns it toward the target.
class CameraFollowSimple : public wc::Component {
public:
    wc::Ref<wc::Transform> target;
    wc::Ref<wc::Transform> _lastTarget;  // the target seen at the last frame
    bool freezeX = false, freezeY = false, freezeZ = false;
    float laziness = 10;
    bool freezeRotX = false, freezeRotY = false, freezeRotZ = false;
    bool lookAtTarget = true;
    bool takeOffsetFromInitialPos = true;
    wc::Vec3 generalOffset{0, 0, 0};  // camera position minus target position
    wc::Vec3 whereCameraShouldBe{0, 0, 0};
    bool smoothXFollow = false;
    float smoothXFollowCoef = 0.3f;
    wc::Vec3 initRotEulers{0, 0, 0};
    bool warningAlreadyShown = false;

    void setNewTarget(wc::Transform* newTarget);

    void onStart() override;
    void onLateUpdate() override;

private:
    void takeOffset();
    void turnToTarget();
};

}  // namespace game
