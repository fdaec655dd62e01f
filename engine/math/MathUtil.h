#pragma once
#include <glm/gtc/constants.hpp>

#include "engine/math/Types.h"

namespace wc {

inline constexpr float kDeg2Rad = glm::pi<float>() / 180.f;
inline constexpr float kRad2Deg = 180.f / glm::pi<float>();

// --- rotations ---

// Rotation whose forward (+z) looks along `forward` with its up as close to `up` as it
// can be. A zero `forward` gives identity; a `forward` parallel to `up` gives the
// shortest rotation from +z to `forward`.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);
// Shortest rotation taking direction `from` to direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);
// Angle in degrees between two rotations (0..180).
float angle(const Quat& a, const Quat& b);
// Turns `from` toward `to` by at most `maxDegrees` (negative turns away).
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Along the shorter arc; `t` clamped to [0, 1] / free.
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
// Normalised linear blend along the shorter arc; cheaper than slerp.
Quat lerp(const Quat& a, const Quat& b, float t);
Quat lerpUnclamped(const Quat& a, const Quat& b, float t);

// --- vectors ---

// Angle in degrees between two directions (0..180); 0 when either is zero.
float angle(const Vec3& from, const Vec3& to);
// The angle, negative when `from` turns to `to` clockwise seen from the tip of `axis`
// in this left-handed space (forward to right about up is +90).
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Steps of at most `maxDelta` toward the target; never overshoots.
float moveTowards(float current, float target, float maxDelta);
Vec2 moveTowards(const Vec2& current, const Vec2& target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Turns `current` toward `target` by at most `maxRadians` while its length moves
// toward the target's by at most `maxMagnitudeDelta`.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta);
// Spherical blend of directions and linear blend of lengths.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
Vec3 slerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 clampMagnitude(const Vec3& v, float maxLength);

// --- scalars ---

inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
// +1 for zero and above, -1 below.
inline float sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline int sign(int v) { return v >= 0 ? 1 : -1; }
template <class T> T lerpUnclamped(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <class T> T lerp(const T& a, const T& b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Color lerp(const Color& a, const Color& b, float t);
// Where `v` lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float roundHalfEven(float v);
int roundToInt(float v);
// Remainder with the sign of the dividend (-7 mod 3 = -1); 0 when b is 0.
float mod(float a, float b);
// Wraps into [0, length): repeat(-1, 3) = 2.
float repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float pingPong(float t, float length);
// Shortest signed difference of two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Blends angles in degrees along the shorter way round; t clamped.
float lerpAngle(float a, float b, float t);
// Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
bool approximately(float a, float b);

// Critically damped approach to `target` taking about `smoothTime` seconds, its speed
// capped at `maxSpeed`; `velocity` carries over between calls. Never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
// Without a speed cap.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, 1e30f, deltaTime);
}
inline Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, 1e30f, deltaTime);
}

}  // namespace wc
