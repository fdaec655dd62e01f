/*
 * Each late update moves the camera a fraction of the way to the target's position plus
 * generalOffset, then turns it by the same fraction. With takeOffsetFromInitialPos set, the offset
 * is measured at start and again whenever the target changes; otherwise the configured offset
 * stands. Frozen axes take the camera's own position, or its starting angles, as their goal.
 */
#include "game/camera/CameraFollowSimple.h"

#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"

namespace game {

void CameraFollowSimple::setNewTarget(wc::Transform* newTarget) {
    target = newTarget;
    if (takeOffsetFromInitialPos) takeOffset();
}

void CameraFollowSimple::takeOffset() {
    if (target) generalOffset = transform()->position() - target->position();
}

void CameraFollowSimple::onStart() {
    _lastTarget = target;
    if (takeOffsetFromInitialPos) takeOffset();
    initRotEulers = transform()->eulerAngles();
}

void CameraFollowSimple::onLateUpdate() {
    if (target.get() != _lastTarget.get()) {
        _lastTarget = target;
        if (takeOffsetFromInitialPos) takeOffset();
    }
    // Everything below reads the target, so without one the camera stays put; the warning is
    // logged once, not every frame.
    if (!target) {
        if (!warningAlreadyShown) wc::Log::warn("Warning: You should specify a target in the simpleCamFollow script.");
        warningAlreadyShown = true;
        return;
    }
    wc::Transform* tr = transform();
    wc::Vec3 pos = tr->position();
    wc::Vec3 goal = target->position() + generalOffset;
    if (freezeX) goal.x = pos.x;
    if (freezeY) goal.y = pos.y;
    if (freezeZ) goal.z = pos.z;
    whereCameraShouldBe = goal;
    // 1/0 is infinite and clamps to a snap; a negative laziness holds the camera still.
    float step = wc::clamp01(1.f / laziness);
    // With laziness 10 the step is 0.1: a camera 5 units from a still goal moves 0.5 this frame
    // and 0.45 the next.
    pos += (whereCameraShouldBe - pos) * step;
    if (smoothXFollow) pos.x += (target->position().x + generalOffset.x - pos.x) * wc::clamp01(smoothXFollowCoef);
    tr->setPosition(pos);
    if (lookAtTarget) turnToTarget();
}

void CameraFollowSimple::turnToTarget() {
    wc::Transform* tr = transform();
    wc::Vec3 angles = wc::eulerFromQuat(wc::lookRotation(target->position() - tr->position()));
    if (freezeRotX) angles.x = initRotEulers.x;
    if (freezeRotY) angles.y = initRotEulers.y;
    if (freezeRotZ) angles.z = initRotEulers.z;
    tr->setRotation(wc::slerp(tr->rotation(), wc::quatFromEuler(angles), wc::clamp01(1.f / laziness)));
}

}  // namespace game
