#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace wc {

// Turns about `axis` only; optional limits, motor and spring (see JointTypes.h).
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on) { useLimits_ = on; }
    const JointLimits& limits() const { return limits_; }
    void setLimits(const JointLimits& l) { limits_ = l; }
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on) { useMotor_ = on; }
    const JointMotor& motor() const { return motor_; }
    void setMotor(const JointMotor& m) { motor_ = m; }
    bool useSpring() const { return useSpring_; }
    void setUseSpring(bool on) { useSpring_ = on; }
    const JointSpring& spring() const { return spring_; }
    void setSpring(const JointSpring& s) { spring_ = s; }

    // Degrees from the pose it was made in; 0 before the joint exists.
    float angle() const;
    // Degrees per second about the axis.
    float velocity() const;

    static void registerType();

protected:
    void buildRows(JointRows& rows) override;

private:
    bool useLimits_ = false, useMotor_ = false, useSpring_ = false;
    JointLimits limits_;
    JointMotor motor_;
    JointSpring spring_;
};

}  // namespace wc
