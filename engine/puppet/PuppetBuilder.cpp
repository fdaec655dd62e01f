/*
 * Turns a character's bones into bodies, colliders and joints. The build finds the bones, puts
 * them in the bind pose, makes one body per bone in enum order, then restores the live pose and
 * has the puppet compute its targets. The order matters, because a joint can only connect to a
 * parent body that already exists. Sizes scale with the rig's height, and masses are shares of the
 * puppet's total.
 */
#include "engine/puppet/PuppetBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/puppet/Puppet.h"

namespace wc {
namespace {

// Every puppet of a level would repeat the missing-layer line: it is written once a run.
bool gMissingLayerReported = false;

using B = RagdollBone;

enum class Shape { Box, Capsule, Sphere };

// Per bone: share of the mass, collider, its width and depth (metres for a 1.8 m
// figure), length when the bone points at nothing, and joint limits in degrees.
struct BoneBuild {
    // A relative share: the build divides by the sum over the bones present, so the mass of a
    // missing bone is spread over the others.
    float mass;
    Shape shape;
    // Width is a radius for capsules and spheres but a full extent for boxes; only boxes use
    // depth, and spheres ignore length.
    float width, depth, length;
    float twistLow, twistHigh, swingY, swingZ;
};

// Indexed by RagdollBone, so the rows must keep the enum's order. The hips' limits are zero
// because the hips have no parent and so get no joint.
const BoneBuild kBoneBuilds[kRagdollBoneCount] = {
    {0.14f, Shape::Box, 0.32f, 0.20f, 0.20f, 0, 0, 0, 0},               // hips
    {0.12f, Shape::Capsule, 0.11f, 0, 0.20f, -20, 20, 25, 25},          // spine
    {0.16f, Shape::Box, 0.34f, 0.20f, 0.30f, -20, 20, 25, 25},          // chest
    {0.08f, Shape::Sphere, 0.11f, 0, 0.22f, -45, 45, 40, 40},           // head
    {0.03f, Shape::Capsule, 0.05f, 0, 0.28f, -60, 60, 80, 80},          // left upper arm
    {0.02f, Shape::Capsule, 0.045f, 0, 0.27f, -30, 30, 10, 80},         // left lower arm
    {0.01f, Shape::Box, 0.08f, 0.03f, 0.16f, -30, 30, 40, 40},          // left hand
    {0.03f, Shape::Capsule, 0.05f, 0, 0.28f, -60, 60, 80, 80},          // right upper arm
    {0.02f, Shape::Capsule, 0.045f, 0, 0.27f, -30, 30, 10, 80},         // right lower arm
    {0.01f, Shape::Box, 0.08f, 0.03f, 0.16f, -30, 30, 40, 40},          // right hand
    {0.10f, Shape::Capsule, 0.08f, 0, 0.43f, -30, 30, 60, 60},          // left upper leg
    {0.05f, Shape::Capsule, 0.06f, 0, 0.41f, -5, 5, 5, 70},             // left lower leg
    {0.02f, Shape::Box, 0.10f, 0.08f, 0.24f, -10, 10, 30, 30},          // left foot
    {0.10f, Shape::Capsule, 0.08f, 0, 0.43f, -30, 30, 60, 60},          // right upper leg
    {0.05f, Shape::Capsule, 0.06f, 0, 0.41f, -5, 5, 5, 70},             // right lower leg
    {0.02f, Shape::Box, 0.10f, 0.08f, 0.24f, -10, 10, 30, 30},          // right foot
};

// Span from feet to head of a 1.8 m figure, to size other rigs.
constexpr float kReferenceSpan = 1.53f;

Transform* findBelow(Transform* t, const std::string& name) { return t->findDescendant(name); }

// The nearest present bone up the humanoid chain that really is above `t`.
int parentBone(const std::array<Transform*, kRagdollBoneCount>& bones, B b) {
    // Climbs past missing bones: without a chest, an upper arm joins the spine. A bone assigned
    // from elsewhere in the hierarchy is passed over too. `bones[b]` itself must not be null.
    for (B p = ragdollParent(b); p != B::Count; p = ragdollParent(p))
        if (bones[int(p)] && bones[int(b)]->isChildOf(bones[int(p)])) return int(p);
    return -1;
}

// Scale of the rig against the reference figure, from its lowest to its highest bone: a span of
// 0.765 m gives 0.5. A span of 0.2 m or less, as with a single bone, says nothing about height and
// gives 1.
float sizeOf(const std::array<Transform*, kRagdollBoneCount>& bones) {
    float lo = 1e9f, hi = -1e9f;
    for (Transform* t : bones)
        if (t) {
            lo = std::min(lo, t->position().y);
            hi = std::max(hi, t->position().y);
        }
    float span = hi - lo;
    return span > 0.2f ? span / kReferenceSpan : 1.f;
}

Vec3 perpendicular(const Vec3& d) {
    // The cross product vanishes when `d` runs along z and could not be normalized, so x takes
    // over there.
    Vec3 p = glm::cross(d, Vec3(0, 0, 1));
    if (glm::length(p) < 1e-3f) p = glm::cross(d, Vec3(1, 0, 0));
    return glm::normalize(p);
}

// Compares magnitudes, and the lower index wins a tie: (0.1, -0.9, 0.3) gives 1, or 2 when 1 is
// skipped.
int largestAxis(const Vec3& v, int skip = -1) {
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (i != skip && (best < 0 || std::abs(v[i]) > std::abs(v[best]))) best = i;
    return best;
}

// The collider sits on the body's own object (so its layer is the body's), lined up with
// the local axis nearest to the bone; `along` is the bone direction and `right` the
// character's right, both in the bone's frame.
void addCollider(GameObject* muscle, const BoneBuild& s, float k, float length, const Vec3& along, const Vec3& right, int group) {
    int axis = largestAxis(along);
    Collider* c = nullptr;
    switch (s.shape) {
        case Shape::Box: {
            // Skipping the length axis keeps the width from landing on it when the bone points
            // sideways, as an arm does.
            int wide = largestAxis(right, axis);
            // All three axes start at the depth; the length and the width then overwrite theirs,
            // which leaves the depth on the third.
            Vec3 size(std::max(s.depth, 0.03f) * k);
            size[axis] = std::max(length * 0.9f, 0.05f * k);
            size[wide] = s.width * k;
            auto* box = muscle->addComponent<BoxCollider>();
            box->setSize(size);
            // The body's origin is at the bone's own position, so the centre moves half a length
            // out to cover the bone.
            box->setCenter(along * (length * 0.5f));
            c = box;
            break;
        }
        case Shape::Capsule: {
            auto* cap = muscle->addComponent<CapsuleCollider>();
            cap->setDirection(axis);
            cap->setRadius(s.width * k);
            cap->setHeight(length);
            cap->setCenter(along * (length * 0.5f));
            c = cap;
            break;
        }
        case Shape::Sphere: {
            auto* sph = muscle->addComponent<SphereCollider>();
            sph->setRadius(s.width * k);
            // At 0.8 of a radius the sphere still encloses the joint: at scale 1 the head's centre
            // is 0.088 m out with a radius of 0.11 m.
            sph->setCenter(along * (s.width * k * 0.8f));
            c = sph;
            break;
        }
    }
    c->setIgnoreGroup(group);
}

void addJoint(GameObject* muscleObject, Rigidbody* parentBody, const Vec3& along, const BoneBuild& s) {
    auto* j = muscleObject->addComponent<ConfigurableJoint>();
    // With the bone direction as the main axis, the angular X limits bound the twist around the
    // bone, and Y and Z its swing.
    j->setAxis(along);
    j->setSecondaryAxis(perpendicular(along));
    using M = ConfigurableJointMotion;
    // With no linear freedom, a bone can turn against its parent but not slide away from it.
    j->setMotion(M::Locked, M::Locked, M::Locked);
    j->setAngularMotion(M::Limited, M::Limited, M::Limited);
    j->setAngularXLimits({s.twistLow}, {s.twistHigh});
    j->setAngularYLimit({s.swingY});
    j->setAngularZLimit({s.swingZ});
    j->setProjectionMode(JointProjectionMode::PositionAndRotation);
    j->setProjectionDistance(0.02f);
    j->setProjectionAngle(30);
    j->setConnectedBody(parentBody);
}

}  // namespace

void PuppetBuilder::build(Puppet& p) {
    GameObject* owner = p.gameObject();
    std::array<Transform*, kRagdollBoneCount> bones{};
    int found = 0;
    for (int i = 0; i < kRagdollBoneCount; ++i) {
        B b = B(i);
        Transform* t = p.bones_[b].get();
        if (!t) t = findBelow(owner->transform(), ragdollBoneName(b));
        // Storing the result lets a later build reuse it without a search; a field already set
        // wins over the name.
        p.bones_[b].reset(t);
        bones[i] = t;
        found += t != nullptr;
    }
    if (found == 0) {
        Log::warn("Puppet " + owner->name() + ": no humanoid bones below it; the puppet does nothing");
        return;
    }
    // Bodies are made in the bind pose: captured once, put back while building a copy.
    bool fresh = p.bindPositions_.size() != size_t(kRagdollBoneCount) || p.bindRotations_.size() != size_t(kRagdollBoneCount);
    // The pose the bones have now, put back once the bodies are made.
    std::array<Vec3, kRagdollBoneCount> livePos{};
    std::array<Quat, kRagdollBoneCount> liveRot{};
    if (fresh) {
        // Sized for all bones, missing ones included, so a bone's number indexes them directly;
        // the full size also marks the bind pose as captured.
        p.bindPositions_.assign(kRagdollBoneCount, Vec3(0));
        p.bindRotations_.assign(kRagdollBoneCount, Quat(1, 0, 0, 0));
    }
    for (int i = 0; i < kRagdollBoneCount; ++i) {
        Transform* t = bones[i];
        if (!t) continue;
        livePos[i] = t->localPosition();
        liveRot[i] = t->localRotation();
        if (fresh) {
            p.bindPositions_[i] = livePos[i];
            p.bindRotations_[i] = liveRot[i];
        } else {
            t->setLocalPosition(p.bindPositions_[i]);
            t->setLocalRotation(p.bindRotations_[i]);
        }
    }

    int layer = Layers::nameToLayer("Ragwell");
    if (layer < 0) {
        if (!gMissingLayerReported) {
            gMissingLayerReported = true;
            // The flag is a global that outlives a run, so this hook clears it and the next run
            // can warn again.
            Engine::onRunReset("wc.puppet.missingLayer", [] { gMissingLayerReported = false; });
            Log::warn("Puppet " + owner->name() + ": no layer \"Ragwell\" in the layer table; using Default");
        }
        layer = 0;
    }
    GameObject* root = GameObject::create("Ragdoll", owner->scene());
    root->setParent(owner, false);
    root->setLayer(layer);
    p.ragdoll_.reset(root);
    int group = Physics::newIgnoreGroup();
    // Measured in the bind pose, so a character crouching at a rebuild does not get smaller
    // colliders.
    float k = sizeOf(bones);
    // Dividing by this sum makes the masses add up to the total. With all bones present it is
    // 0.96, so hips of share 0.14 in a 70 kg puppet weigh about 10.2 kg.
    float share = 0;
    for (int i = 0; i < kRagdollBoneCount; ++i)
        if (bones[i]) share += kBoneBuilds[i].mass;
    Vec3 forward = owner->transform()->forward();

    std::vector<int> muscleOf(kRagdollBoneCount, -1);
    for (int i = 0; i < kRagdollBoneCount; ++i) {
        Transform* t = bones[i];
        if (!t) continue;
        B b = B(i);
        const BoneBuild& s = kBoneBuilds[i];
        int parent = parentBone(bones, b);
        // The bone's direction and length: toward its child bone, else like its parent.
        Vec3 dir(0, 1, 0);
        float length = s.length * k;
        B child = ragdollChild(b);
        // A child within 1 mm gives no usable direction, and dividing by its distance could blow
        // up.
        if (child != B::Count && bones[int(child)] && glm::distance(bones[int(child)]->position(), t->position()) > 1e-3f) {
            Vec3 d = bones[int(child)]->position() - t->position();
            length = glm::length(d);
            dir = d / length;
        } else if (b == B::LeftFoot || b == B::RightFoot) {
            dir = forward;
        } else if (parent >= 0) {
            Vec3 d = t->position() - bones[parent]->position();
            // When the parent is at the same spot too, the upward default stays.
            if (glm::length(d) > 1e-3f) dir = glm::normalize(d);
        }
        // Colliders and joint axes are local to the body, which takes the bone's rotation below,
        // so the world direction is turned into that frame.
        Vec3 along = glm::normalize(glm::inverse(t->rotation()) * dir);

        GameObject* mo = GameObject::create(std::string(ragdollBoneName(b)) + "Muscle", owner->scene());
        mo->setParent(root, false);
        mo->setLayer(layer);
        mo->transform()->setPositionAndRotation(t->position(), t->rotation());
        Rigidbody* body = mo->addComponent<Rigidbody>();
        body->setMass(p.totalMass_ * s.mass / share);
        body->setMaxAngularVelocity(20);
        addCollider(mo, s, k, length, along, glm::inverse(t->rotation()) * owner->transform()->right(), group);

        Muscle m;
        m.bone = b;
        m.target.reset(t);
        m.object.reset(mo);
        m.body.reset(body);
        // A bone with no parent bone above it, such as the hips, stays without a joint.
        if (parent >= 0 && muscleOf[parent] >= 0) {
            m.parent = muscleOf[parent];
            addJoint(mo, p.muscles_[m.parent].body.get(), along, s);
            m.joint.reset(mo->getComponent<ConfigurableJoint>());
            std::vector<Ref<Transform>> chain;
            // Collects the transforms strictly between the two bones going upward; the reversal
            // below orders them from the parent down.
            for (Transform* c = t->parent(); c && c != bones[parent]; c = c->parent()) chain.push_back(c);
            m.chain.assign(chain.rbegin(), chain.rend());
        }
        // Missing bones have no entry, so muscle indices differ from bone numbers: without a
        // chest, the head (bone 3) becomes muscle 2.
        muscleOf[i] = int(p.muscles_.size());
        p.muscles_.push_back(std::move(m));
    }

    // Waits until every body exists, because moving a bone also moves those below it that are
    // still to be measured.
    for (int i = 0; i < kRagdollBoneCount; ++i) {
        Transform* t = bones[i];
        if (!t) continue;
        t->setLocalPosition(livePos[i]);
        t->setLocalRotation(liveRot[i]);
    }
    for (Muscle& m : p.muscles_) {
        // Read after the restore, so this is the live pose and not the bind pose.
        m.targetLocalPos = m.target->localPosition();
        m.targetLocalRot = m.target->localRotation();
        // A chain can hold another muscle's bone when the rig departs from the humanoid order: an
        // upper leg parented under the spine still joins the hips, with the spine in its chain.
        // The check needs the full muscle list, hence this second pass.
        for (const Ref<Transform>& link : m.chain)
            for (const Muscle& other : p.muscles_) m.chainHasBones = m.chainHasBones || other.target.get() == link.get();
    }
    p.computeTargets();
}

}  // namespace wc
