/*
 * Registers three camera components with the type registry, pairing each field name with the
 * member it stands for. The names are plain strings, so renaming a member does not rename its
 * field. Members left out are ones the components set themselves while running.
 */
#include "game/camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraFollowSimple.h"
#include "game/camera/CameraTargetViewOverlapHandler.h"
#include "game/camera/NarrowScreenCameraFOVController.h"

namespace game {

void registerCameraTypes() {
    using F = CameraFollowSimple;
    // initRotEulers is overwritten in onStart, and so is generalOffset when
    // takeOffsetFromInitialPos is on and a target is set.
    wc::TypeRegistry::add<F>("CameraFollowSimple")
        .field("target", &F::target)
        .field("freezeX", &F::freezeX)
        .field("freezeY", &F::freezeY)
        .field("freezeZ", &F::freezeZ)
        .field("laziness", &F::laziness)
        .field("freezeRotX", &F::freezeRotX)
        .field("freezeRotY", &F::freezeRotY)
        .field("freezeRotZ", &F::freezeRotZ)
        .field("lookAtTarget", &F::lookAtTarget)
        .field("takeOffsetFromInitialPos", &F::takeOffsetFromInitialPos)
        .field("generalOffset", &F::generalOffset)
        .field("whereCameraShouldBe", &F::whereCameraShouldBe)
        .field("smoothXFollow", &F::smoothXFollow)
        .field("smoothXFollowCoef", &F::smoothXFollowCoef)
        .field("initRotEulers", &F::initRotEulers)
        .field("warningAlreadyShown", &F::warningAlreadyShown);
    using O = CameraTargetViewOverlapHandler;
    // Only the settings are listed; the lists, the hit buffer and the sphere collider are filled
    // by the component's own callbacks.
    wc::TypeRegistry::add<O>("CameraTargetViewOverlapHandler")
        .field("target", &O::target)
        .field("hiddenObjectsMat", &O::hiddenObjectsMat)
        .field("hideableObjectsLayersMask", &O::hideableObjectsLayersMask)
        .field("sphereTriggerRad", &O::sphereTriggerRad);
    using N = NarrowScreenCameraFOVController;
    // initFov is replaced by the camera's own field of view when updateCameraFOV runs.
    wc::TypeRegistry::add<N>("NarrowScreenCameraFOVController")
        .field("minScreenRatio", &N::minScreenRatio)
        .field("FOV1GradDRatio", &N::FOV1GradDRatio)
        .field("initFov", &N::initFov)
        .field("lastScreenRatio", &N::lastScreenRatio);
}

}  // namespace game
