#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/puppet/RagdollBone.h"

namespace wc {

class Transform;
class GameObject;
class Rigidbody;
class ConfigurableJoint;

// One body of a ragdoll and the animated bone it follows.
struct Muscle {
    // What the per-step passes read of every muscle comes first, side by side.
    Ref<Transform> target;          // the animated bone
    Ref<Rigidbody> body;
    // The bone's version when the target inputs were last compared: while it stands,
    // none of them (all above the bone, or its own scale) can have changed.
    unsigned inputsVersion = ~0u;
    unsigned writtenVersion = ~0u;  // the bone's version right after the puppet's last write
    bool inputsCurrent = false;  // during the puppet's own writes: inputsVersion still holds
    bool chainHasBones = false;  // another muscle's bone lies in the chain (its writes are inputs)
    bool written = false;
    bool versionPending = false;  // written in this pass, its version not yet taken
    // What the puppet last wrote into the bone, to tell its own writes from animation.
    Vec3 writtenLocalPos{0, 0, 0};
    Quat writtenLocalRot{1, 0, 0, 0};

    RagdollBone bone = RagdollBone::Count;
    Ref<GameObject> object;         // the body's object under the ragdoll root
    Ref<ConfigurableJoint> joint;   // to the parent muscle; none for the root
    int parent = -1;                // index of the parent muscle
    // Transforms between the parent muscle's bone (or none) and this bone, top down.
    std::vector<Ref<Transform>> chain;
    // What the targets were last worked out from: the chain's local poses, the bone's
    // scale and (for the root) the matrix of the bone's parent.
    struct LinkPose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };
    std::vector<LinkPose> chainPose;
    Vec3 targetLocalScale{1, 1, 1};
    Mat4 baseMatrix{1.f};
    // The animated pose, kept between frames in which nothing animates the bone.
    Vec3 targetLocalPos{0, 0, 0};
    Quat targetLocalRot{1, 0, 0, 0};
    Vec3 targetPos{0, 0, 0};
    Quat targetRot{1, 0, 0, 0};
    Mat4 targetMatrix{1.f};
    // The target the drives last worked toward: a body at rest may sleep until it moves.
    Vec3 drivenPos{0, 0, 0};
    Quat drivenRot{1, 0, 0, 0};
};

}  // namespace wc
