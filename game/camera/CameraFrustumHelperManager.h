#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "game/camera/CameraFrustumHelper.h"

namespace game {

// The run's view volume of the main camera, refreshed every frame by a persistent object
// made right after the first scene of the run has loaded.
class CameraFrustumHelperManager : public wc::Component {
public:
    static CameraFrustumHelperManager* instance() { return instance_.get(); }
    static bool Inited() { return Inited_; }

    // In view: inside or on every plane. False (logged) before the manager exists.
    static bool IsPointInCameraFrustum(const wc::Vec3& point);
    // In view unless wholly beyond one plane.
    static bool IsBoundsInCameraFrustum(const wc::Bounds& bounds);

    // The start-up hook: once per run, the manager's object once the first scene has
    // loaded. Idempotent; also armed again by a run reset.
    static void installStartupHook();
    static void Init();

    void init();
    bool inited() const { return inited_; }
    const CameraFrustumHelper& cameraFrustumHelper() const { return cameraFrustumHelper_; }

    void onUpdate() override;

private:
    static const CameraFrustumHelper* current(const char* query);
    static void resetStatics();

    CameraFrustumHelper cameraFrustumHelper_;
    bool inited_ = false;

    static inline wc::Ref<CameraFrustumHelperManager> instance_;
    static inline bool Inited_ = false;
};

}  // namespace game
