#pragma once
// Physics-internal: what a JointConstraint solves each step. A joint component is one; a
// plain Bullet world can give the same rows for its own bodies (the physics benchmark's
// reference does, so both sides solve the same joints).
namespace wc {

class JointRows;
struct JointState;

class JointRowSource {
public:
    virtual ~JointRowSource() = default;
    // Where the joint is this step.
    virtual JointState rowState(float dt) const = 0;
    // The rows for the state `rows` carries.
    virtual void addRows(JointRows& rows) = 0;
    // How heavy each side counts inside the joint (1 = its own mass).
    virtual float rowMassScaleA() const = 0;
    virtual float rowMassScaleB() const = 0;
};

}  // namespace wc
