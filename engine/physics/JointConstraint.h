#pragma once
// Physics-internal: a Bullet constraint whose rows come from a row source (a Joint
// component) and are solved here, inside Bullet's solver iterations, with its mass scales.
#include <array>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/JointRowSource.h"
#include "engine/physics/JointRows.h"

namespace wc {

class JointConstraint final : public btTypedConstraint {
public:
    JointConstraint(JointRowSource& owner, btRigidBody& a, btRigidBody& b);
    JointConstraint(JointRowSource& owner, btRigidBody& a);  // joined to the world

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2*) override {}
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
    void buildJacobian() override;
    void solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar dt) override;

    // Impulses the last solve applied to A (the linear and the angular rows).
    btVector3 linearImpulse() const;
    btVector3 angularImpulse() const;

    // Length of the step being solved; set before each step.
    static void setStep(btScalar dt) { step_ = dt; }

    // Joints live side by side in blocks: each step Bullet walks its whole list of joints
    // once for every island of bodies, and joints made one by one among the rest of a
    // scene's objects lie far apart. Made and freed on the main thread only.
    static void* operator new(size_t size);
    static void operator delete(void* p);

private:
    static constexpr int kSlots = 16;
    static constexpr btScalar kWarmStart = 0.85f;
    JointRowSource& owner_;
    std::vector<JointRow> rows_, ordered_;
    std::array<btScalar, kSlots> warm_{};
    bool fresh_ = false;
    static inline btScalar step_ = 0.02f;
};

}  // namespace wc
