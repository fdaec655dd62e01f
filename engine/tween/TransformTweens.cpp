/*
 * Builds tweens that move, turn, scale, punch and shake a Transform. Each method checks for a null
 * transform, makes a getter and a setter for one property, and passes them with the target value
 * to Tweens or to a special tweener. The accessors share no state with other tweens, except
 * through the transform itself. The transform is also passed along as the tween's target.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/JumpTweener.h"
#include "engine/tween/detail/PathTweener.h"
#include "engine/tween/detail/TweenManager.h"

namespace wc {

namespace {

// The accessors hold the transform through a Ref; the tween never calls them once the
// transform is gone, the Ref makes sure of it anyway.
TweenGetter<Vec3> positionGetter(Transform* t, Space s) {
    Ref<Transform> r(t);
    if (s == Space::World) return [r] { return r ? r->position() : Vec3(0); };
    return [r] { return r ? r->localPosition() : Vec3(0); };
}
TweenSetter<Vec3> positionSetter(Transform* t, Space s) {
    Ref<Transform> r(t);
    if (s == Space::World) return [r](const Vec3& p) { if (r) r->setPosition(p); };
    return [r](const Vec3& p) { if (r) r->setLocalPosition(p); };
}

// One axis; the other two are read at each step, so tweens of different axes combine.
Tween moveAxis(Transform* t, int axisIndex, float to, float duration, Space s) {
    // Getter and setter must use the same space; otherwise the two untouched axes would be written
    // back in the wrong coordinates.
    auto get = positionGetter(t, s);
    auto set = positionSetter(t, s);
    return Tweens::to<float>([get, axisIndex] { return get()[axisIndex]; },
                             [get, set, axisIndex](const float& v) {
                                 Vec3 p = get();
                                 p[axisIndex] = v;
                                 set(p);
                             },
                             to, duration, t);
}

Tween scaleAxis(Transform* t, int axisIndex, float to, float duration) {
    Ref<Transform> r(t);
    return Tweens::to<float>([r, axisIndex] { return r ? r->localScale()[axisIndex] : 0.f; },
                             [r, axisIndex](const float& v) {
                                 if (!r) return;
                                 // Read afresh at each step, so scaleX and scaleY can run together
                                 // without one restoring the other's old value.
                                 Vec3 s = r->localScale();
                                 s[axisIndex] = v;
                                 r->setLocalScale(s);
                             },
                             to, duration, t);
}

TweenGetter<Vec3> eulerGetter(Transform* t) {
    Ref<Transform> r(t);
    return [r] { return r ? r->localEulerAngles() : Vec3(0); };
}
TweenSetter<Vec3> eulerSetter(Transform* t) {
    Ref<Transform> r(t);
    return [r](const Vec3& e) { if (r) r->setLocalEulerAngles(e); };
}
TweenGetter<Vec3> scaleGetter(Transform* t) {
    Ref<Transform> r(t);
    // Falls back to 1, the neutral scale, where positions and angles fall back to 0.
    return [r] { return r ? r->localScale() : Vec3(1); };
}
TweenSetter<Vec3> scaleSetter(Transform* t) {
    Ref<Transform> r(t);
    return [r](const Vec3& s) { if (r) r->setLocalScale(s); };
}

// Maps an angle into the range above -180 up to 180: 350 becomes -10, -190 becomes 170, and -180
// becomes 180. fmod keeps the sign of its input, so both corrections are needed.
float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

// Guard for the public methods: `what` names the caller in the warning, and the caller then
// returns an empty Tween.
bool missing(const Transform* t, const char* what) {
    if (t) return false;
    Log::warn(std::string("TransformTweens::") + what + ": no transform; no tween made");
    return true;
}

// For tweeners built directly, such as path and jump, which do not go through Tweens.
Tween launch(std::shared_ptr<detail::TweenCore> core, float duration, Transform* t) {
    return Tween(detail::launchTween(std::move(core), duration, t));
}

}  // namespace

Tween TransformTweens::move(Transform* t, const Vec3& to, float duration, Space space) {
    if (missing(t, "move")) return {};
    return Tweens::to<Vec3>(positionGetter(t, space), positionSetter(t, space), to, duration, t);
}
Tween TransformTweens::moveX(Transform* t, float to, float duration, Space space) {
    if (missing(t, "moveX")) return {};
    return moveAxis(t, 0, to, duration, space);
}
Tween TransformTweens::moveY(Transform* t, float to, float duration, Space space) {
    if (missing(t, "moveY")) return {};
    return moveAxis(t, 1, to, duration, space);
}
Tween TransformTweens::moveZ(Transform* t, float to, float duration, Space space) {
    if (missing(t, "moveZ")) return {};
    return moveAxis(t, 2, to, duration, space);
}

Tween TransformTweens::path(Transform* t, std::vector<Vec3> points, float duration, const PathOptions& o) {
    if (missing(t, "path")) return {};
    // The points are read in o.space, the same space the accessors use, so they are not converted
    // here.
    return launch(std::make_shared<detail::PathTweener>(positionGetter(t, o.space), positionSetter(t, o.space),
                                                        std::move(points), o.type, o.closed, o.resolution),
                  duration, t);
}

Tween TransformTweens::jump(Transform* t, const Vec3& to, float power, int numJumps, float duration, Space space) {
    if (missing(t, "jump")) return {};
    return launch(std::make_shared<detail::JumpTweener>(positionGetter(t, space), positionSetter(t, space), to, power,
                                                        numJumps),
                  duration, t);
}

Tween TransformTweens::rotate(Transform* t, const Vec3& euler, float duration, RotateMode mode, Space space) {
    if (missing(t, "rotate")) return {};
    // Shortest blends rotations as quaternions. Any other mode tweens the three angles as plain
    // numbers, so a target of 360 from 0 makes a full turn, which a quaternion could not tell from
    // no turn.
    if (mode == RotateMode::Shortest) return rotate(t, quatFromEuler(euler), duration, space);
    Ref<Transform> r(t);
    bool world = space == Space::World;
    auto get = [r, world] {
        if (!r) return Vec3(0);
        Vec3 e = world ? r->eulerAngles() : r->localEulerAngles();
        // Starts from the signed form of each angle: one stored as 350 counts as -10, so a tween
        // to 0 turns 10 degrees forward and not 350 back. The target is left unwrapped to allow
        // several turns.
        return Vec3(signedAngle(e.x), signedAngle(e.y), signedAngle(e.z));
    };
    auto set = [r, world](const Vec3& e) {
        if (!r) return;
        if (world) r->setEulerAngles(e);
        else r->setLocalEulerAngles(e);
    };
    return Tweens::to<Vec3>(get, set, euler, duration, t);
}

Tween TransformTweens::rotate(Transform* t, const Quat& to, float duration, Space space) {
    if (missing(t, "rotate")) return {};
    Ref<Transform> r(t);
    bool world = space == Space::World;
    // The fallback is the identity rotation, with w given first.
    return Tweens::to<Quat>([r, world] { return r ? (world ? r->rotation() : r->localRotation()) : Quat(1, 0, 0, 0); },
                            [r, world](const Quat& q) {
                                if (!r) return;
                                if (world) r->setRotation(q);
                                else r->setLocalRotation(q);
                            },
                            to, duration, t);
}

Tween TransformTweens::lookAt(Transform* t, const Vec3& worldPoint, float duration, const Vec3& up) {
    if (missing(t, "lookAt")) return {};
    // A fraction from 0 to 1; its getter runs once, at the start, and fixes both ends
    // from where the transform is then.
    Ref<Transform> r(t);
    // Shared by pointer because the getter fills the pair and the setter reads it; captured by
    // value, each lambda would have its own copy.
    auto ends = std::make_shared<std::pair<Quat, Quat>>(Quat(1, 0, 0, 0), Quat(1, 0, 0, 0));
    return Tweens::to<float>(
        [r, ends, worldPoint, up] {
            // The aim is computed from the position at the start. If the object moves during the
            // tween, it still ends at this rotation and does not aim again.
            if (r) *ends = {r->rotation(), lookRotation(worldPoint - r->position(), up)};
            // Together with the target of 1 this makes the tweened value the slerp weight between
            // the two ends.
            return 0.f;
        },
        [r, ends](const float& f) {
            // An ease such as OutBack can take f beyond 1, and slerp then turns past the end for a
            // moment. Normalizing keeps rounding errors out of the rotation.
            if (r) r->setRotation(glm::normalize(glm::slerp(ends->first, ends->second, f)));
        },
        1.f, duration, t);
}

Tween TransformTweens::scale(Transform* t, const Vec3& to, float duration) {
    if (missing(t, "scale")) return {};
    return Tweens::to<Vec3>(scaleGetter(t), scaleSetter(t), to, duration, t);
}
// Needs no null check of its own; the overload it calls does that and warns as "scale".
Tween TransformTweens::scale(Transform* t, float uniform, float duration) { return scale(t, Vec3(uniform), duration); }
Tween TransformTweens::scaleX(Transform* t, float to, float duration) {
    if (missing(t, "scaleX")) return {};
    return scaleAxis(t, 0, to, duration);
}
Tween TransformTweens::scaleY(Transform* t, float to, float duration) {
    if (missing(t, "scaleY")) return {};
    return scaleAxis(t, 1, to, duration);
}
Tween TransformTweens::scaleZ(Transform* t, float to, float duration) {
    if (missing(t, "scaleZ")) return {};
    return scaleAxis(t, 2, to, duration);
}

// Works on the local position, so the object keeps following its parent while the punch plays.
Tween TransformTweens::punchPosition(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    if (missing(t, "punchPosition")) return {};
    return Tweens::punch(positionGetter(t, Space::Local), positionSetter(t, Space::Local), punch, duration, vibrato,
                         elasticity, t);
}
Tween TransformTweens::punchRotation(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    if (missing(t, "punchRotation")) return {};
    // `punch` is given in degrees for each local Euler angle. The angles are read as the transform
    // reports them, without the signed wrapping that rotate() applies.
    return Tweens::punch(eulerGetter(t), eulerSetter(t), punch, duration, vibrato, elasticity, t);
}
Tween TransformTweens::punchScale(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    if (missing(t, "punchScale")) return {};
    return Tweens::punch(scaleGetter(t), scaleSetter(t), punch, duration, vibrato, elasticity, t);
}
Tween TransformTweens::shakePosition(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                                     bool fadeOut, bool ignoreZAxis) {
    if (missing(t, "shakePosition")) return {};
    // Tweens::shake takes ignoreZAxis before fadeOut, the reverse of this method's parameters.
    // Both are bool, so swapping them would compile without an error.
    return Tweens::shake(positionGetter(t, Space::Local), positionSetter(t, Space::Local), duration, strength,
                         vibrato, randomness, ignoreZAxis, fadeOut, t);
}
Tween TransformTweens::shakeRotation(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                                     bool fadeOut) {
    if (missing(t, "shakeRotation")) return {};
    // The literal false is ignoreZAxis: only a position shake can leave z out, while rotation and
    // scale use all three components of `strength`.
    return Tweens::shake(eulerGetter(t), eulerSetter(t), duration, strength, vibrato, randomness, false, fadeOut, t);
}
Tween TransformTweens::shakeScale(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                                  bool fadeOut) {
    if (missing(t, "shakeScale")) return {};
    // A component of 0 in `strength` is the way to keep one axis of the scale still, since there
    // is no flag for it here.
    return Tweens::shake(scaleGetter(t), scaleSetter(t), duration, strength, vibrato, randomness, false, fadeOut, t);
}

}  // namespace wc
