#pragma once
#include <vector>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace wc {

class Transform;

// Tweens of a transform's pose. Each has the transform as target (it dies quietly with
// its object) and takes its start value at its first update, unless `from` is used.
class TransformTweens {
public:
    static Tween move(Transform* t, const Vec3& to, float duration, Space space = Space::World);
    static Tween moveX(Transform* t, float to, float duration, Space space = Space::World);
    static Tween moveY(Transform* t, float to, float duration, Space space = Space::World);
    static Tween moveZ(Transform* t, float to, float duration, Space space = Space::World);
    // Through `points` from the position at the start (a first point equal to it is
    // skipped), at constant speed along the path.
    static Tween path(Transform* t, std::vector<Vec3> points, float duration, const PathOptions& options = {});
    // `numJumps` arcs of height `power` on the way to `to`.
    static Tween jump(Transform* t, const Vec3& to, float power, int numJumps, float duration,
                      Space space = Space::World);

    // Euler angles in degrees (applied z, x, y). FullEuler starts from the current angles
    // brought into (-180, 180].
    static Tween rotate(Transform* t, const Vec3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest, Space space = Space::World);
    static Tween rotate(Transform* t, const Quat& to, float duration, Space space = Space::World);
    // Turns so that forward looks at the world point.
    static Tween lookAt(Transform* t, const Vec3& worldPoint, float duration, const Vec3& up = axis::up);

    // Local scale.
    static Tween scale(Transform* t, const Vec3& to, float duration);
    static Tween scale(Transform* t, float uniform, float duration);
    static Tween scaleX(Transform* t, float to, float duration);
    static Tween scaleY(Transform* t, float to, float duration);
    static Tween scaleZ(Transform* t, float to, float duration);

    // Local position, rotation (Euler degrees) and scale; each ends where it started.
    static Tween punchPosition(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween punchRotation(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween punchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween shakePosition(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true, bool ignoreZAxis = false);
    static Tween shakeRotation(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween shakeScale(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
};

}  // namespace wc
