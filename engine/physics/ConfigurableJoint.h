#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace wc {

// Each of the three moves and three turns of the joint frame (x = `axis`, y =
// `secondaryAxis`) is locked, limited or free. Angular x is a twist limited by the low
// and high x limits; y and z swing within plus or minus their limits. The slerp drive
// turns this body toward `targetRotation`, its rotation relative to the connected body
// in joint space (identity = the pose it was made in).
class ConfigurableJoint final : public Joint {
public:
    void setSecondaryAxis(const Vec3& a);
    void setMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
    void setAngularMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
    ConfigurableJointMotion xMotion() const { return xMotion_; }
    ConfigurableJointMotion angularXMotion() const { return angularXMotion_; }
    void setLinearLimit(const SoftJointLimit& l) { linearLimit_ = l; }
    void setAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    void setAngularYLimit(const SoftJointLimit& l) { angularYLimit_ = l; }
    void setAngularZLimit(const SoftJointLimit& l) { angularZLimit_ = l; }
    const Quat& targetRotation() const { return targetRotation_; }
    void setTargetRotation(const Quat& q) { targetRotation_ = q; }
    const JointDrive& slerpDrive() const { return slerpDrive_; }
    void setSlerpDrive(const JointDrive& d) { slerpDrive_ = d; }
    JointProjectionMode projectionMode() const { return projectionMode_; }
    void setProjectionMode(JointProjectionMode m) { projectionMode_ = m; }
    void setProjectionDistance(float d) { projectionDistance_ = d; }
    void setProjectionAngle(float a) { projectionAngle_ = a; }

    static void registerType();

protected:
    void buildRows(JointRows& rows) override;
    Vec3 secondaryAxis() const override { return secondaryAxis_; }
    bool projects() const override { return projectionMode_ == JointProjectionMode::PositionAndRotation; }
    float projectionDistance() const override { return projectionDistance_; }
    float projectionAngle() const override { return projectionAngle_; }
    bool locksRotation() const override;

private:
    using Motion = ConfigurableJointMotion;
    Vec3 secondaryAxis_{0, 1, 0};
    Motion xMotion_ = Motion::Free, yMotion_ = Motion::Free, zMotion_ = Motion::Free;
    Motion angularXMotion_ = Motion::Free, angularYMotion_ = Motion::Free, angularZMotion_ = Motion::Free;
    SoftJointLimit linearLimit_, lowAngularXLimit_, highAngularXLimit_, angularYLimit_, angularZLimit_;
    Quat targetRotation_{1, 0, 0, 0};
    JointDrive slerpDrive_;
    JointProjectionMode projectionMode_ = JointProjectionMode::None;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.f;
};

}  // namespace wc
