/*
 * Turns the geometry of a joint into velocity rows for a solver. Helpers append to the caller's
 * vector, fill in how the row acts on bodies A and B with opposite signs, and set a target speed
 * or spring terms. Limits that are met append nothing, so a row's index can shift between steps
 * while its slot stays put.
 */
#include "engine/physics/JointRows.h"

#include <cmath>

namespace wc {

// The reference points into the vector, so it is good only until the next row is added.
JointRow& JointRows::add(int slot) {
    rows_.emplace_back();
    rows_.back().slot = slot;
    return rows_.back();
}

JointRow& JointRows::linear(const btVector3& e, int slot) {
    JointRow& r = add(slot);
    r.linear = true;
    r.linA = e;
    // The speed of A's anchor along e is e·(v + w×rA), and e·(w×rA) equals w·(rA×e), hence this
    // cross product.
    r.angA = s_.rA.cross(e);
    r.linB = -e;
    r.angB = -s_.rB.cross(e);
    return r;
}

void JointRows::pointAxis(const btVector3& e, int slot) {
    // With a gap of 0.01 along e and dt 0.02, the target is -0.2 * 0.01 / 0.02 = -0.1, closing a
    // fifth of the gap per step.
    linear(e, slot).target = -kErp * (s_.pA - s_.pB).dot(e) / s_.dt;
}

void JointRows::point() {
    pointAxis(btVector3(1, 0, 0), 0);
    pointAxis(btVector3(0, 1, 0), 1);
    pointAxis(btVector3(0, 0, 1), 2);
}

void JointRows::distanceLimit(const btVector3& dir, btScalar distance, btScalar limit, int slot) {
    if (distance <= limit) return;
    JointRow& r = linear(dir, slot);
    r.target = -kErp * (distance - limit) / s_.dt;
    r.hi = 0;  // may only pull the anchors together
}

void JointRows::angularLock(const btVector3& axis, btScalar error, int slot) {
    JointRow& r = add(slot);
    r.angA = axis;
    r.angB = -axis;
    r.target = -kErp * error / s_.dt;
}

void JointRows::angularLimit(const btVector3& axis, btScalar angle, btScalar lo, btScalar hi, int slot) {
    if (angle >= lo && angle <= hi) return;
    JointRow& r = add(slot);
    r.angA = axis;
    r.angB = -axis;
    // Each side may push only back into the range: with lo -0.5, angle -0.6 and dt 0.02, the
    // target is +1 rad/s and negative impulses are barred.
    if (angle < lo) {
        r.target = kErp * (lo - angle) / s_.dt;
        r.lo = 0;
    } else {
        r.target = kErp * (hi - angle) / s_.dt;
        r.hi = 0;
    }
}

void JointRows::angularMotor(const btVector3& axis, btScalar velocity, btScalar maxImpulse, int slot) {
    JointRow& r = add(slot);
    r.angA = axis;
    r.angB = -axis;
    r.target = velocity;
    r.lo = -maxImpulse;
    r.hi = maxImpulse;
}

void JointRows::angularSpring(const btVector3& axis, btScalar error, btScalar stiffness, btScalar damping,
                              btScalar maxImpulse, int slot) {
    if (stiffness <= 0 && damping <= 0) return;
    JointRow& r = add(slot);
    r.angA = axis;
    r.angB = -axis;
    r.soft = true;
    r.stiffness = stiffness;
    r.damping = damping;
    r.error = error;
    r.lo = -maxImpulse;
    r.hi = maxImpulse;
}

SwingTwist SwingTwist::of(const btQuaternion& rel) {
    // q and -q are the same rotation; w >= 0 picks the shorter way round.
    btQuaternion q = rel.w() < 0 ? -rel : rel;
    SwingTwist r;
    r.twist = 2 * std::atan2(q.x(), q.w());
    btQuaternion t(btVector3(1, 0, 0), r.twist);
    // Since q = s * t, taking the twist off on the right leaves the swing.
    btQuaternion s = q * t.inverse();
    if (s.w() < 0) s = -s;
    r.swingY = 2 * std::atan2(s.y(), s.w());
    r.swingZ = 2 * std::atan2(s.z(), s.w());
    if (r.twist > SIMD_PI) r.twist -= SIMD_2_PI;
    if (r.twist < -SIMD_PI) r.twist += SIMD_2_PI;
    return r;
}

btVector3 rotationError(const btQuaternion& qA, const btQuaternion& qB, const btQuaternion& target) {
    btQuaternion e = qA * (qB * target).inverse();
    if (e.w() < 0) e = -e;
    btScalar s = btSqrt(e.x() * e.x() + e.y() * e.y() + e.z() * e.z());
    // Near zero rotation the axis is undefined, and dividing by s would blow up.
    if (s < 1e-9f) return btVector3(0, 0, 0);
    btScalar angle = 2 * std::atan2(s, e.w());
    return btVector3(e.x(), e.y(), e.z()) * (angle / s);
}

}  // namespace wc
