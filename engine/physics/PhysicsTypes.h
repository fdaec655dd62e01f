#pragma once

namespace wc {

// How a force, torque or explosion is applied: a force over the next step (mass
// counts), an acceleration (mass ignored), an instant impulse (mass counts) or an
// instant change of velocity (mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous modes sweep fast bodies against the world so they do not tunnel; Bullet
// offers one swept test, so all three continuous modes use it.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Interpolation only changes what is drawn between physics steps.
enum class RigidbodyInterpolation { None, Interpolate };

// Bit flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
inline bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints f) { return (int(set) & int(f)) == int(f); }

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a character controller touched during its last move (bit flags).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
inline bool hasFlag(CollisionFlags set, CollisionFlags f) { return (int(set) & int(f)) != 0; }

}  // namespace wc
