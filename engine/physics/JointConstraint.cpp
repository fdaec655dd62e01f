/*
 * Solves a joint's rows itself, inside Bullet's iterations. buildJacobian asks the owner for rows
 * and prepares their masses and targets once per step; solveConstraintObsolete then sweeps them in
 * each iteration, adding to each row's accumulated impulse. Those sums stay in the rows for the
 * force and torque readings, and in warm_ by slot as the start of the next step.
 */
#include "engine/physics/JointConstraint.h"

#include <algorithm>

#include "engine/physics/SlotBlocks.h"

namespace wc {
namespace {

btVector3 linearVelocity(const btSolverBody& b) {
    // The deltas hold what the solver has already changed in this step. A solver body without an
    // original is fixed and counts as still.
    return b.m_originalBody ? b.m_linearVelocity + b.m_externalForceImpulse + b.m_deltaLinearVelocity : btVector3(0, 0, 0);
}

btVector3 angularVelocity(const btSolverBody& b) {
    return b.m_originalBody ? b.m_angularVelocity + b.m_externalTorqueImpulse + b.m_deltaAngularVelocity : btVector3(0, 0, 0);
}

void apply(JointRow& r, btSolverBody& a, btSolverBody& b, btScalar impulse) {
    a.internalApplyImpulse(r.mLinA, r.mAngA, impulse);
    b.internalApplyImpulse(r.mLinB, r.mAngB, impulse);
}

// Never freed: joints torn down after main() returns still give their place back.
SlotBlocks& gBlocks = *new SlotBlocks(sizeof(JointConstraint));

}  // namespace

void* JointConstraint::operator new(size_t) { return gBlocks.take(); }  // the class is final: one size

void JointConstraint::operator delete(void* p) {
    if (p) gBlocks.give(p);
}

JointConstraint::JointConstraint(JointRowSource& owner, btRigidBody& a, btRigidBody& b)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), owner_(owner) {}

JointConstraint::JointConstraint(JointRowSource& owner, btRigidBody& a) : btTypedConstraint(D6_CONSTRAINT_TYPE, a), owner_(owner) {}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
    // No rows for Bullet: everything is solved in solveConstraintObsolete.
    info->m_numConstraintRows = 0;
    info->nub = 0;
}

void JointConstraint::buildJacobian() {
    // Cleared before the enabled check, so a disabled constraint keeps no old rows to solve or
    // report.
    rows_.clear();
    fresh_ = false;
    if (!isEnabled()) return;
    JointState s = owner_.rowState(step_);
    JointRows builder(s, rows_);
    owner_.addRows(builder);
    // Gauss-Seidel favours the rows it solves last: drives and motors first, so the
    // hard rows (anchor, locks, limits) have the last word.
    ordered_.clear();
    // Two passes keep the owner's order within each group. A row bounded to ±0.2 goes first; one
    // with an open side, such as a lock, goes last.
    for (int pass = 0; pass < 2; ++pass)
        for (const JointRow& r : rows_)
            if ((r.soft || (r.lo > -BT_LARGE_FLOAT && r.hi < BT_LARGE_FLOAT)) == (pass == 0)) ordered_.push_back(r);
    rows_.swap(ordered_);

    btRigidBody& A = getRigidBodyA();
    // For a joint to the world this is Bullet's fixed body: its inverse mass is zero, so its terms
    // vanish without a special case.
    btRigidBody& B = getRigidBodyB();
    // Scale 1000 on a mass of 1 gives an inverse mass of 0.001, in these rows only.
    btScalar sa = btScalar(1) / owner_.rowMassScaleA(), sb = btScalar(1) / owner_.rowMassScaleB();
    btScalar imA = A.getInvMass() * sa, imB = B.getInvMass() * sb;
    btMatrix3x3 iiA = A.getInvInertiaTensorWorld().scaled(btVector3(sa, sa, sa));
    btMatrix3x3 iiB = B.getInvInertiaTensorWorld().scaled(btVector3(sb, sb, sb));
    btVector3 lfA = A.getLinearFactor(), afA = A.getAngularFactor();
    btVector3 lfB = B.getLinearFactor(), afB = B.getAngularFactor();
    for (JointRow& r : rows_) {
        // Kept without the axis factors, because internalApplyImpulse multiplies them in itself.
        r.mLinA = r.linA * imA;
        r.mAngA = iiA * r.angA;
        r.mLinB = r.linB * imB;
        r.mAngB = iiB * r.angB;
        // What one unit of impulse does to each velocity, axis factors included.
        r.dLinA = r.mLinA * lfA;
        r.dAngA = r.mAngA * afA;
        r.dLinB = r.mLinB * lfB;
        r.dAngB = r.mAngB * afB;
        btScalar k = r.linA.dot(r.dLinA) + r.angA.dot(r.dAngA) + r.linB.dot(r.dLinB) + r.angB.dot(r.dAngB);
        r.accum = 0;
        // Nothing can move along this row, for example with both sides fixed. Zero effMass makes
        // the solver skip it and avoids dividing by zero.
        if (k < SIMD_EPSILON) {
            r.effMass = 0;
            continue;
        }
        if (r.soft) {
            // Implicit spring: stable for any stiffness.
            btScalar h = s.dt, denom = r.damping + h * r.stiffness;
            if (denom <= 0) {
                r.effMass = 0;
                continue;
            }
            r.gamma = k / (h * denom);
            // Stiffness 100, damping 1, dt 0.02 and error 0.1 give denom 3 and a target of about
            // -3.33.
            r.target = -(r.stiffness / denom) * r.error;
            r.effMass = btScalar(1) / (k + r.gamma);
        } else {
            r.effMass = btScalar(1) / k;
        }
    }
    fresh_ = true;
}

void JointConstraint::solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar) {
    // First iteration of the step only: last step's impulses are applied before the velocities are
    // read, clamped because the bounds may have changed since.
    if (fresh_) {
        fresh_ = false;
        for (JointRow& r : rows_) {
            if (r.slot < 0 || r.slot >= kSlots || r.effMass == 0) continue;
            btScalar w = std::clamp(warm_[r.slot] * kWarmStart, r.lo, r.hi);
            r.accum = w;
            apply(r, a, b, w);
        }
    }
    btVector3 va = linearVelocity(a), wa = angularVelocity(a), vb = linearVelocity(b), wb = angularVelocity(b);
    for (JointRow& r : rows_) {
        if (r.effMass == 0) continue;
        btScalar v = r.linA.dot(va) + r.angA.dot(wa) + r.linB.dot(vb) + r.angB.dot(wb);
        // The sum is clamped, not the change. With lo = 0, a sum of 0.5 and a change of -0.8 give
        // 0, so -0.5 is applied: a row may take back its push but never pull.
        btScalar next = std::clamp(r.accum + (r.target - v - r.gamma * r.accum) * r.effMass, r.lo, r.hi);
        btScalar d = next - r.accum;
        r.accum = next;
        if (d == 0) continue;
        apply(r, a, b, d);
        // Track the velocities here rather than reading them back.
        if (a.m_originalBody) {
            va += r.dLinA * d;
            wa += r.dAngA * d;
        }
        if (b.m_originalBody) {
            vb += r.dLinB * d;
            wb += r.dAngB * d;
        }
    }
    // Rewritten in each iteration, so the last one stands. Clearing first keeps a row that is
    // absent now, such as an inactive limit, from returning later with an old impulse.
    warm_.fill(0);
    for (const JointRow& r : rows_)
        if (r.slot >= 0 && r.slot < kSlots) warm_[r.slot] = r.accum;
}

// Measured as applied to body A.
btVector3 JointConstraint::linearImpulse() const {
    btVector3 sum(0, 0, 0);
    for (const JointRow& r : rows_)
        if (r.linear) sum += r.linA * r.accum;
    return sum;
}

btVector3 JointConstraint::angularImpulse() const {
    btVector3 sum(0, 0, 0);
    // Angular rows only: the turning effect of the linear rows about the centre of mass is not
    // included.
    for (const JointRow& r : rows_)
        if (!r.linear) sum += r.angA * r.accum;
    return sum;
}

}  // namespace wc
