#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/JointRowSource.h"

class btTransform;
class btRigidBody;

namespace wc {

class Rigidbody;
class JointConstraint;
class JointRows;
struct JointState;

// Joins the Rigidbody on its own object to `connectedBody` (or to a fixed point in the
// world when that is empty). `anchor` is in this object's space; the connected anchor
// follows it at creation unless configured. Angles are measured from the pose the two
// bodies had when the joint was made. Mass scales make one side count as heavier inside
// this joint only (1000 on a caught body: the catcher cannot lift it). A joint whose
// force or torque passes its break value breaks: `onBreak` hears it and the joint
// component is destroyed.
class Joint : public Component, public JointRowSource {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* b);
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& a);
    const Vec3& connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const Vec3& a);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& a);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float f) { breakForce_ = f; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float t) { breakTorque_ = t; }
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    float massScale() const { return massScale_; }
    void setMassScale(float s);
    float connectedMassScale() const { return connectedMassScale_; }
    void setConnectedMassScale(float s);

    // The joint frame in this object's space: x along `axis`, y the secondary axis.
    Quat frame() const;

    // What the joint did in the last step.
    Vec3 currentForce() const;
    Vec3 currentTorque() const;
    // Rotation of this body's joint frame relative to the connected body's, for the
    // given object rotations (identity in the pose the joint was made in).
    Quat relativeRotation(const Quat& thisRotation, const Quat& connectedRotation) const;

    std::function<void(float force)> onBreak;

    // The rows it solves (see JointRowSource).
    JointState rowState(float dt) const override;
    void addRows(JointRows& rows) override;
    float rowMassScaleA() const override { return massScale_; }
    float rowMassScaleB() const override { return connectedMassScale_; }

    Joint();
    void onEnable() override;
    void onDisable() override;
    ~Joint() override;
    static void registerBase();

protected:
    friend class JointConstraint;
    friend class PhysicsWorld;

    // The rows this joint adds for the current state.
    virtual void buildRows(JointRows& rows) = 0;
    // Second axis of the joint frame in this object's space.
    virtual Vec3 secondaryAxis() const { return {0, 1, 0}; }
    virtual bool projects() const { return false; }
    virtual float projectionDistance() const { return 0.1f; }
    virtual float projectionAngle() const { return 180.f; }
    // The rotation is held fixed (projection may turn it back).
    virtual bool locksRotation() const { return false; }
    // The frames change: make the constraint again from the current poses.
    void changed();

    JointState state(float dt) const;
    // A point and a frame given in the body's centre-of-mass frame, where they are now.
    static void onBody(const btRigidBody& b, const Vec3& comAnchor, const Quat& comFrame, Vec3& point, Quat& rotation);

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0, 0, 0};
    Vec3 connectedAnchor_{0, 0, 0};
    bool autoConnectedAnchor_ = true;
    Vec3 axis_{1, 0, 0};
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool enableCollision_ = false;
    float massScale_ = 1;
    float connectedMassScale_ = 1;

private:
    bool usesBody(const Rigidbody* b) const;
    bool hasConstraint() const { return constraint_ != nullptr; }
    // For the pass over every joint after a step: where its step fields sit, and a fetch
    // of its bodies' Bullet objects.
    const void* prefetchAddress() const { return &btA_; }
    void prefetch() const;
    void tryCreateConstraint();
    void destroyConstraint();
    // True when it broke in this step.
    bool afterStep(float dt);
    void project();
    void breakNow();
    // The anchors and frames in each body's centre-of-mass frame, as Bullet moves them;
    // again whenever a body's shape (and so its centre of mass) changes.
    void refreshComFrames();

    std::unique_ptr<JointConstraint> constraint_;
    Rigidbody* bodyA_ = nullptr;
    Rigidbody* bodyB_ = nullptr;
    // Theirs while the constraint lives: the step reads these, not the bodies.
    btRigidBody* btA_ = nullptr;
    btRigidBody* btB_ = nullptr;
    Vec3 comAnchorA_{0}, comAnchorB_{0};
    Quat comFrameA_{1, 0, 0, 0}, comFrameB_{1, 0, 0, 0};
    bool warned_ = false;
    bool broken_ = false;
    float breakValue_ = 0;
    // Frames in each object's space (world space for the world side).
    Vec3 localAnchorA_{0}, localAnchorB_{0};
    Quat frameA_{1, 0, 0, 0}, frameB_{1, 0, 0, 0};
    float lastDt_ = 0;
};

}  // namespace wc
