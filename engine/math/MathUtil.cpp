/*
 * Holds the bodies of the rotation, vector and scalar helpers, all free functions whose only
 * lasting state is the velocity a caller passes to smoothDamp. The clamped blends limit `t` and
 * hand over to the unclamped ones, and the turning functions measure an angle first and then go
 * part of the way along it. Vector directions are handled as unit vectors and get their length
 * back at the end. Inputs too short to normalise take a fallback, such as identity or a linear
 * blend.
 */
#include "engine/math/MathUtil.h"

#include <cmath>
#include <limits>

namespace wc {

namespace {
// Any unit vector perpendicular to `v` (a unit vector).
Vec3 perpendicular(const Vec3& v) {
    // The product shrinks to nothing as `v` nears the x axis, so the y axis takes over there; `v`
    // cannot be close to both.
    Vec3 p = glm::cross(axis::right, v);
    if (glm::dot(p, p) < 1e-6f) p = glm::cross(axis::up, v);
    return glm::normalize(p);
}

// Direction `from` (unit) turned toward `to` (unit) by `radians`, about their common axis.
Vec3 turn(const Vec3& from, const Vec3& to, float radians) {
    Vec3 ax = glm::cross(from, to);
    // Equal or opposite directions define no common axis, so a perpendicular one stands in;
    // normalising the near-zero product would give NaN.
    ax = glm::dot(ax, ax) < 1e-12f ? perpendicular(from) : glm::normalize(ax);
    return glm::angleAxis(radians, ax) * from;
}

// Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN, hence
// the clamp.
float unitAngle(const Vec3& a, const Vec3& b) { return std::acos(glm::clamp(glm::dot(a, b), -1.f, 1.f)); }
}  // namespace

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-9f || lt < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    float d = glm::clamp(glm::dot(a, b), -1.f, 1.f);
    if (d > 0.999999f) return Quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite: turn half way round any axis perpendicular to `a`.
        Vec3 ax = glm::cross(axis::right, a);
        if (glm::dot(ax, ax) < 1e-6f) ax = glm::cross(axis::up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(ax));
    }
    // `d` is the cosine and the length of `c` the sine of the angle, so (1 + d, c) normalises to
    // the half-angle quaternion without trigonometry. Right to up gives d = 0, c = (0, 0, 1) and
    // so (0.707, 0, 0, 0.707), 90 degrees about z. Near d = -1 all four parts vanish, which is why
    // opposite directions are handled above.
    Vec3 c = glm::cross(a, b);
    Quat q(1.f + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float lf = glm::length(forward);
    if (lf < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / lf;
    Vec3 x = glm::cross(up, z);
    float lx = glm::length(x);
    // A zero `up` also ends here, not just one parallel to `forward`.
    if (lx < 1e-6f) return fromToRotation(axis::forward, z);
    x /= lx;
    // Rebuilt from z and x because `up` may be slanted; quat_cast needs three perpendicular unit
    // axes.
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90 degrees.
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1.f - 1e-6f) return 0.f;
    return 2.f * std::acos(d) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float a = angle(from, to);
    // Also avoids dividing by zero below. Rotations closer than about 0.16 degrees count as equal
    // in angle(), so the last bit snaps to `to`.
    if (a == 0.f) return to;
    return slerpUnclamped(from, to, std::min(1.f, maxDegrees / a));
}

Quat slerpUnclamped(const Quat& aIn, const Quat& bIn, float t) {
    Quat a = glm::normalize(aIn), b = glm::normalize(bIn);
    float d = glm::dot(a, b);
    // Negating one quaternion keeps its rotation but picks the shorter of the two arcs.
    if (d < 0.f) {
        b = -b;
        d = -d;
    }
    // Almost equal inputs make sin(theta) vanish in the weights below, so a normalised linear
    // blend replaces them.
    if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
    float theta = std::acos(std::min(d, 1.f));
    float s = std::sin(theta);
    return glm::normalize(a * (std::sin((1.f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat lerpUnclamped(const Quat& a, const Quat& bIn, float t) {
    Quat b = glm::dot(a, bIn) < 0.f ? -bIn : bIn;
    Quat q = a + (b - a) * t;
    float len = glm::length(q);
    return len < 1e-9f ? Quat(1, 0, 0, 0) : q / len;
}

Quat lerp(const Quat& a, const Quat& b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float angle(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-15f || lt < 1e-15f) return 0.f;
    return unitAngle(from / lf, to / lt) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& ax) {
    // sign() gives +1 for zero, so parallel and opposite directions yield 0 and +180.
    return angle(from, to) * sign(glm::dot(ax, glm::cross(from, to)));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

template <class V> static V moveTowardsVec(const V& current, const V& target, float maxDelta) {
    V d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative `maxDelta`, where the first test fails and d / dist
    // would be 0 / 0.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

Vec2 moveTowards(const Vec2& c, const Vec2& t, float maxDelta) { return moveTowardsVec(c, t, maxDelta); }
Vec3 moveTowards(const Vec3& c, const Vec3& t, float maxDelta) { return moveTowardsVec(c, t, maxDelta); }

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < 1e-9f || lt < 1e-9f) return moveTowards(current, target, maxMagnitudeDelta);
    Vec3 a = current / lc, b = target / lt;
    float between = unitAngle(a, b);
    // A negative step turns away, at most until the directions are opposite.
    float step = glm::clamp(maxRadians, between - glm::pi<float>(), between);
    // With the directions 90 degrees apart, a step of 0.5 stays 0.5, one of 3 stops at 1.571 and
    // one of -3 at -1.571.
    return turn(a, b, step) * moveTowards(lc, lt, maxMagnitudeDelta);
}

Vec3 slerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    float la = glm::length(a), lb = glm::length(b);
    float len = la + (lb - la) * t;
    if (la < 1e-9f || lb < 1e-9f) return lerpUnclamped(a, b, t);
    Vec3 ua = a / la, ub = b / lb;
    return turn(ua, ub, unitAngle(ua, ub) * t) * len;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
    float l2 = glm::dot(v, v);
    if (l2 <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(l2));
}

Color lerp(const Color& a, const Color& b, float t) { return Color::fromVec(lerp(a.vec(), b.vec(), t)); }

// Also works with a > b: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }

float roundHalfEven(float v) {
    float r = std::round(v);  // halves away from zero
    // Halving first turns a tie into a quarter: 2.5 becomes 1.25, rounds to 1 and doubles to 2,
    // while 3.5 goes through 1.75 to 4.
    if (std::abs(v - std::trunc(v)) == 0.5f) r = 2.f * std::round(v * 0.5f);
    return r;
}

int roundToInt(float v) { return int(roundHalfEven(v)); }

float mod(float a, float b) { return b == 0.f ? 0.f : std::fmod(a, b); }

float repeat(float t, float length) {
    if (length == 0.f) return 0.f;
    // floor rather than truncation carries negative `t` upward: -1 with length 3 is -1 + 3 = 2.
    // The clamp absorbs rounding errors at the ends.
    return glm::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float pingPong(float t, float length) {
    // One full trip is twice the length: t = 4 with length 3 stays 4, then 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.f);
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float d = repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
    // The denormal floor keeps the tolerance above zero, so that 0 and 0 pass the strict
    // comparison.
    float tol = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.f);
    return std::abs(b - a) < tol;
}

// The closed form of a critically damped spring (an exponential approximated by its
// series), stepped by `dt`; the change is capped so the speed stays under `maxSpeed`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // With maxSpeed 5 and smoothTime 0.2 the spring sees a gap of at most 1 unit; `target` is then
    // moved to match, and `goal` keeps the real one.
    float change = glm::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Both sides agree when the step passed the goal, whether rising or falling. Clearing the
    // velocity keeps the next call from carrying on beyond it.
    if ((goal - current > 0.f) == (out > goal)) {
        out = goal;
        velocity = 0.f;
    }
    return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = clampMagnitude(current - targetIn, maxSpeed * smoothTime);
    Vec3 target = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 out = target + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target as seen from the start.
    if (glm::dot(targetIn - current, out - targetIn) > 0.f) {
        out = targetIn;
        velocity = Vec3(0.f);
    }
    return out;
}

}  // namespace wc
