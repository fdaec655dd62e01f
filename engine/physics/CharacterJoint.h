#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace wc {

// A ball joint with a twist range about `axis` and swing ranges about `swingAxis` and
// the axis across both, in degrees. Projection pulls this body back onto the anchor
// when it drifts further than `projectionDistance`.
class CharacterJoint final : public Joint {
public:
    const Vec3& swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vec3& a);
    const SoftJointLimit& lowTwistLimit() const { return lowTwist_; }
    void setLowTwistLimit(const SoftJointLimit& l) { lowTwist_ = l; }
    const SoftJointLimit& highTwistLimit() const { return highTwist_; }
    void setHighTwistLimit(const SoftJointLimit& l) { highTwist_ = l; }
    const SoftJointLimit& swing1Limit() const { return swing1_; }
    void setSwing1Limit(const SoftJointLimit& l) { swing1_ = l; }
    const SoftJointLimit& swing2Limit() const { return swing2_; }
    void setSwing2Limit(const SoftJointLimit& l) { swing2_ = l; }
    bool enableProjection() const { return enableProjection_; }
    void setEnableProjection(bool on) { enableProjection_ = on; }
    void setProjectionDistance(float d) { projectionDistance_ = d; }
    void setProjectionAngle(float a) { projectionAngle_ = a; }

    static void registerType();

protected:
    void buildRows(JointRows& rows) override;
    Vec3 secondaryAxis() const override { return swingAxis_; }
    bool projects() const override { return enableProjection_; }
    float projectionDistance() const override { return projectionDistance_; }
    float projectionAngle() const override { return projectionAngle_; }

private:
    Vec3 swingAxis_{0, 1, 0};
    SoftJointLimit lowTwist_{-20}, highTwist_{70}, swing1_{40}, swing2_{40};
    bool enableProjection_ = false;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.f;
};

}  // namespace wc
