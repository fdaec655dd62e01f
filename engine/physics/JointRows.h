#pragma once
// Physics-internal: the rows of one joint for one step, solved with the joint's mass
// scales (Bullet's own joints cannot scale masses).
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace wc {

// Where the joint is this step, in world space.
struct JointState {
    btVector3 pA, pB;  // anchor as carried by each body
    btVector3 rA, rB;  // from each centre of mass to its anchor
    btQuaternion qA, qB;  // joint frames; x is the main axis
    btScalar dt = 0.02f;
};

// One velocity constraint: J·v should reach `target` (inside [lo, hi] accumulated
// impulse); a soft row behaves as a spring of `stiffness` and `damping` per unit mass.
struct JointRow {
    btVector3 linA{0, 0, 0}, angA{0, 0, 0}, linB{0, 0, 0}, angB{0, 0, 0};
    btScalar target = 0;
    btScalar lo = -BT_LARGE_FLOAT, hi = BT_LARGE_FLOAT;
    bool soft = false;
    btScalar stiffness = 0, damping = 0, error = 0;
    int slot = -1;  // warm start across steps
    bool linear = false;
    // Filled by the solver.
    btVector3 mLinA, mAngA, mLinB, mAngB;
    btVector3 dLinA, dAngA, dLinB, dAngB;
    btScalar gamma = 0, effMass = 0, accum = 0;
};

// Adds rows for a joint state; Baumgarte factor `erp` corrects drift.
class JointRows {
public:
    JointRows(const JointState& s, std::vector<JointRow>& rows) : s_(s), rows_(rows) {}
    const JointState& state() const { return s_; }

    // The two anchors coincide (slots 0..2).
    void point();
    // One linear axis (world unit vector) locked (slot given).
    void pointAxis(const btVector3& axis, int slot);
    // The anchors stay within `limit` along `dir` (unit, from B's anchor to A's).
    void distanceLimit(const btVector3& dir, btScalar distance, btScalar limit, int slot);
    // Rotation error about `axis` held at zero.
    void angularLock(const btVector3& axis, btScalar error, int slot);
    // Angle about `axis` kept inside [lo, hi] (radians).
    void angularLimit(const btVector3& axis, btScalar angle, btScalar lo, btScalar hi, int slot);
    // Relative spin about `axis` driven to `velocity` with at most `maxImpulse`.
    void angularMotor(const btVector3& axis, btScalar velocity, btScalar maxImpulse, int slot);
    // Spring toward zero error about `axis`.
    void angularSpring(const btVector3& axis, btScalar error, btScalar stiffness, btScalar damping, btScalar maxImpulse,
                       int slot);

    static constexpr btScalar kErp = 0.2f;

private:
    JointRow& add(int slot);
    // A row along a world direction through both anchors.
    JointRow& linear(const btVector3& dir, int slot);
    const JointState& s_;
    std::vector<JointRow>& rows_;
};

// Twist about x and swing about y and z of a relative rotation, radians.
struct SwingTwist {
    btScalar twist = 0, swingY = 0, swingZ = 0;
    static SwingTwist of(const btQuaternion& rel);
};

// World rotation error of `qA` from `qB * target` as a rotation vector.
btVector3 rotationError(const btQuaternion& qA, const btQuaternion& qB, const btQuaternion& target);

}  // namespace wc
