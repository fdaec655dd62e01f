#pragma once
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/ClipOverrides.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/Pose.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace wc {

// A humanoid bone found at a path of child names below the animator, where the rig's
// object names differ from the bone names.
struct BoneBinding {
    std::string bone;  // "Hips", "LeftUpperArm", ... (humanBoneName)
    std::string path;  // "Armature/Pelvis"
    static void describe(RecordBuilder<BoneBinding>& b) {
        b.field("bone", &BoneBinding::bone).field("path", &BoneBinding::path);
    }
};

// What a layer plays (or fades to); empty `name` when there is nothing.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // passes so far: 1.5 is half-way through the second
    float length = 0;          // seconds of the clip
    float speed = 0;
    bool loop = false;
    bool valid() const { return !name.empty(); }
    bool isName(const std::string& n) const { return name == n; }
};

// Plays the state machines of a controller on this object and the objects below it:
// layers of states with clips, parameters that drive transitions, cross-fades, events
// handed to AnimationEventHandler components and root motion. Runs in the animation
// phase on game time; a disabled animator stands still and, unless
// `keepStateOnDisable`, starts over from its default states when enabled again.
class Animator final : public Component {
public:
    // play(): keep the time when the state already plays, else start it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    AssetRef<AnimatorController> controller;
    float speed = 1;
    bool applyRootMotion = true;
    bool keepStateOnDisable = false;
    std::vector<BoneBinding> bones;

    void setController(std::shared_ptr<AnimatorController> c, const std::string& path = {});

    // `layer` -1: the first layer that has the state. False (and one warning per name)
    // when there is no such state.
    bool play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    // Fade over a fraction of the current state's length, starting the target at a
    // normalized offset.
    bool crossFade(const std::string& state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    bool crossFadeInFixedTime(const std::string& state, float seconds, int layer = -1, float offsetSeconds = 0);
    // Advances by `dt` seconds now (times the speed), events and root motion included.
    void update(float dt);

    int layerCount();
    std::string layerName(int layer);
    int layerIndex(const std::string& name);
    float layerWeight(int layer);
    void setLayerWeight(int layer, float w);
    // `layer` -1: any layer.
    bool hasState(int layer, const std::string& state);
    AnimatorStateInfo currentState(int layer);
    AnimatorStateInfo nextState(int layer);
    bool isInTransition(int layer);
    // The clip of the layer's current state, overrides applied.
    std::shared_ptr<AnimationClip> currentClip(int layer);
    // Name of the controller's first clip; "" when it has none.
    std::string firstClipName();

    bool getBool(const std::string& n);
    int getInt(const std::string& n);
    float getFloat(const std::string& n);
    void setBool(const std::string& n, bool v);
    void setInt(const std::string& n, int v);
    void setFloat(const std::string& n, float v);
    void setTrigger(const std::string& n);
    void resetTrigger(const std::string& n);
    bool hasParameter(const std::string& n);

    // Plays `replacement` wherever the controller would play `original`.
    void overrideClip(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement);
    void clearOverrides();

    // World-space root motion of the last update.
    Vec3 deltaPosition() const { return delta_; }
    Vec3 rootPosition() const;
    void setRootPosition(const Vec3& p);
    Quat rootRotation() const;
    void setRootRotation(const Quat& q);

    // The rig's transform for a humanoid bone: a `bones` entry, else the first object
    // below named after the bone; null when the rig lacks it.
    Transform* boneTransform(HumanBone b);
    // Looks bones and animated objects up again (after the rig changed).
    void rebind();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType();

private:
    friend class AnimationSystem;
    bool ready();
    void restart();
    AnimatorLayer* layerAt(int layer);
    int layerWith(const std::string& state, int layer);
    // The layer to play `state` on and the state's index there; null (warned) if none.
    AnimatorLayer* target(const std::string& state, int layer, int& stateIndex);
    void warnState(const std::string& state);
    void bindAll();
    void evaluate();
    void moveRoot();
    Transform* resolve(const std::string& target);

    const AnimatorController* live_ = nullptr;  // the controller the layers were built from
    std::vector<AnimatorLayer> layers_;
    std::vector<std::vector<bool>> masks_;
    AnimatorParameters params_;
    ClipOverrides overrides_;
    PoseBinding binding_;
    Pose pose_, layerPose_, scratch_;
    ClipEvents events_;
    std::vector<Ref<Transform>> boneCache_;
    bool bonesResolved_ = false, bound_ = false, restartOnEnable_ = false;
    Vec3 delta_{0};
    std::set<std::string> warned_;
};

}  // namespace wc
