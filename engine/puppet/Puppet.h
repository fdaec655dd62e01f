#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/PuppetBones.h"
#include "engine/puppet/RagdollBone.h"

namespace wc {

enum class PuppetMode { Active, Kinematic, Disabled };

// A ragdoll that follows the animated bones of its character. Each humanoid bone found
// (set in the bone fields, else looked up by its standard name below this object; any
// may be missing) gets a body with a primitive collider on the layer "Ragwell", joined
// to its parent bone's body. Active: the bodies are simulated; the pin weight pulls each
// toward its animated position and the muscle weight drives each joint toward the
// animated angles (both 0..1, 0 = limp ragdoll), and the bodies' pose is written back
// into the bones, so the hips follow the ragdoll. Kinematic: the bodies follow the
// animation exactly and push what they meet. Disabled: no bodies, plain animation.
//
// The bodies are built when the puppet is created (so components created after it,
// later on the same object or below it, find them); it is "initiated" before its first
// frame, when the initiated listeners run.
class Puppet final : public Component {
public:
    PuppetMode mode() const { return mode_; }
    void setMode(PuppetMode m);
    float pinWeight() const { return pinWeight_; }
    void setPinWeight(float w);
    float muscleWeight() const { return muscleWeight_; }
    void setMuscleWeight(float w);

    bool initiated() const { return initiated_; }
    // Runs once the puppet is initiated (at once if it already is); returns an id.
    int addInitiatedListener(std::function<void()> fn);
    void removeInitiatedListener(int id);

    // Puts every body on its animated pose with no velocity, and the bones with them.
    void fixMusclePositions();

    // The bone set for (or found as) `b`, or null.
    Transform* bone(RagdollBone b) const;
    // The body of a bone, by kind or by the bone's transform; null when it has none.
    Rigidbody* bodyForBone(RagdollBone b) const;
    Rigidbody* bodyForBone(const Transform* bone) const;
    const Muscle* muscleForBone(const Transform* bone) const;
    const std::vector<Muscle>& muscles() const { return muscles_; }
    // The object the bodies live under.
    GameObject* ragdollRoot() const { return ragdoll_.get(); }

    // Frame steps, driven by the puppet module.
    void beforePhysicsStep();
    void afterPhysicsStep();
    void afterAnimation();

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType();
    static const std::vector<Puppet*>& live();

private:
    friend class PuppetBuilder;
    void build();
    // True when a target moved since the last time.
    bool computeTargets();
    // True when an animated pose, the chain or the base the targets come from changed.
    bool targetInputsChanged();
    // True when animation changed a bone since the puppet last wrote it.
    bool readTargets();
    static bool holdsWrite(const Muscle& m);
    void writeBones();
    // A ragdoll held by one of its bodies (made kinematic and moved by hand) is pulled
    // after it joint by joint, outward from the held body, so it hangs instead of stretching.
    void keepHeldChainTogether();
    void applyMode();

    PuppetMode mode_ = PuppetMode::Active;
    float pinWeight_ = 1;
    float muscleWeight_ = 1;
    float totalMass_ = 70;
    // Drive per unit of inertia at muscle weight 1.
    float muscleSpring_ = 2000;
    float muscleDamper_ = 60;
    PuppetBones bones_;
    Ref<GameObject> ragdoll_;
    // Bind pose (local to each bone's parent), captured at the first build.
    std::vector<Vec3> bindPositions_;
    std::vector<Quat> bindRotations_;

    std::vector<Muscle> muscles_;
    bool initiated_ = false;
    bool built_ = false;
    bool targetsComputed_ = false;
    bool topDown_ = false;  // every muscle's bone after its parents' (set at the build)
    bool targetsRead_ = false;  // readTargets found new animated poses
    float drivenMuscle_ = -1;  // the muscle weight the drives were last set for
    // The kinematic changes counted when the bodies were last looked at for a held one.
    unsigned heldCheckedAt_ = ~0u;
    bool anyHeld_ = true;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace wc
