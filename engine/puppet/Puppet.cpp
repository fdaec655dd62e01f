#include "engine/puppet/Puppet.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/PuppetBuilder.h"

namespace wc {
namespace {
std::vector<Puppet*> gLive;
// A target that moves less than this between steps lets its body sleep.
constexpr float kWakeDistance = 1e-3f;
constexpr float kWakeCos = 0.99999f;

Mat4 trs(const Vec3& p, const Quat& q, const Vec3& s) {
    return glm::translate(Mat4(1.f), p) * glm::mat4_cast(q) * glm::scale(Mat4(1.f), s);
}
}  // namespace

void Puppet::registerType() {
    TypeRegistry::enumeration<PuppetMode>(
        {{"Active", PuppetMode::Active}, {"Kinematic", PuppetMode::Kinematic}, {"Disabled", PuppetMode::Disabled}});
    TypeRegistry::add<Puppet>("Puppet")
        .field("mode", &Puppet::mode_)
        .field("pinWeight", &Puppet::pinWeight_)
        .field("muscleWeight", &Puppet::muscleWeight_)
        .field("totalMass", &Puppet::totalMass_)
        .field("muscleSpring", &Puppet::muscleSpring_)
        .field("muscleDamper", &Puppet::muscleDamper_)
        .field("bones", &Puppet::bones_)
        .field("ragdoll", &Puppet::ragdoll_)
        .field("bindPositions", &Puppet::bindPositions_)
        .field("bindRotations", &Puppet::bindRotations_);
}

const std::vector<Puppet*>& Puppet::live() { return gLive; }

void Puppet::onCreate() { build(); }

void Puppet::build() {
    if (built_) return;
    built_ = true;
    // A copied ragdoll belongs to the original's bones: make our own.
    if (GameObject* copy = ragdoll_.get()) Engine::destroyImmediate(copy);
    ragdoll_.reset();
    PuppetBuilder::build(*this);
    // Bones whose muscles come in hierarchy order (every parent before its children), as
    // the muscles' chains and parents assume: the bone writes may then run top down.
    topDown_ = true;
    for (size_t i = 0; i < muscles_.size(); ++i)
        for (size_t j = i + 1; j < muscles_.size(); ++j) {
            Transform *a = muscles_[i].target.get(), *b = muscles_[j].target.get();
            if (a && b && a != b && a->isChildOf(b)) topDown_ = false;
        }
    applyMode();
}

void Puppet::onStart() {
    if (muscles_.empty() || initiated_) return;
    initiated_ = true;
    auto run = std::move(listeners_);
    listeners_.clear();
    for (auto& [id, fn] : run)
        if (fn) fn();
}

void Puppet::onEnable() {
    gLive.push_back(this);
    if (initiated_ && mode_ != PuppetMode::Disabled) fixMusclePositions();
}

void Puppet::onDisable() {
    auto it = std::find(gLive.begin(), gLive.end(), this);
    if (it != gLive.end()) gLive.erase(it);
}

void Puppet::onDestroy() {
    // Removing only the component takes its bodies along.
    if (GameObject* r = ragdoll_.get(); r && !r->isBeingDestroyed()) Engine::destroy(r);
}

int Puppet::addInitiatedListener(std::function<void()> fn) {
    if (initiated_) {
        if (fn) fn();
        return 0;
    }
    listeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

void Puppet::removeInitiatedListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

void Puppet::setMode(PuppetMode m) {
    if (mode_ == m) return;
    mode_ = m;
    if (built_) applyMode();
}

void Puppet::setPinWeight(float w) { pinWeight_ = std::clamp(w, 0.f, 1.f); }
void Puppet::setMuscleWeight(float w) { muscleWeight_ = std::clamp(w, 0.f, 1.f); }

void Puppet::applyMode() {
    drivenMuscle_ = -1;  // the drives are set again for the new mode
    GameObject* root = ragdoll_.get();
    if (!root) return;
    if (mode_ == PuppetMode::Disabled) {
        root->setActive(false);
        return;
    }
    for (Muscle& m : muscles_)
        if (Rigidbody* b = m.body.get()) b->setKinematic(mode_ == PuppetMode::Kinematic);
    if (!root->activeSelf()) {
        root->setActive(true);
        fixMusclePositions();
    }
}

Transform* Puppet::bone(RagdollBone b) const { return b < RagdollBone::Count ? bones_[b].get() : nullptr; }

Rigidbody* Puppet::bodyForBone(RagdollBone b) const {
    for (const Muscle& m : muscles_)
        if (m.bone == b) return m.body.get();
    return nullptr;
}

const Muscle* Puppet::muscleForBone(const Transform* bone) const {
    if (!bone) return nullptr;
    for (const Muscle& m : muscles_)
        if (m.target.get() == bone) return &m;
    return nullptr;
}

Rigidbody* Puppet::bodyForBone(const Transform* bone) const {
    const Muscle* m = muscleForBone(bone);
    return m ? m->body.get() : nullptr;
}

// --- following the animation ---

bool Puppet::readTargets() {
    bool changed = false;
    for (Muscle& m : muscles_) {
        Transform* t = m.target.get();
        if (!t || holdsWrite(m)) continue;  // not animated since: keep the last target
        m.targetLocalPos = t->localPosition();
        m.targetLocalRot = t->localRotation();
        m.written = false;
        changed = true;
    }
    targetsRead_ = targetsRead_ || changed;
    return changed;
}

bool Puppet::holdsWrite(const Muscle& m) {
    Transform* t = m.target.get();
    if (!m.written || !t) return false;
    // Untouched since the write; else a parent moved it, or something wrote it.
    if (t->version() == m.writtenVersion) return true;
    return t->localPosition() == m.writtenLocalPos && t->localRotation() == m.writtenLocalRot;
}

bool Puppet::targetInputsChanged() {
    bool changed = !targetsComputed_ || targetsRead_;
    targetsRead_ = false;
    for (Muscle& m : muscles_) {
        Transform* t = m.target.get();
        if (!t || t->version() == m.inputsVersion) continue;
        m.inputsVersion = t->version();
        if (m.parent < 0)
            if (Transform* p = t->parent()) {
                const Mat4& base = p->localToWorldMatrix();
                changed = changed || base != m.baseMatrix;
                m.baseMatrix = base;
            }
        if (t->localScale() != m.targetLocalScale) {
            m.targetLocalScale = t->localScale();
            changed = true;
        }
        m.chainPose.resize(m.chain.size());
        for (size_t i = 0; i < m.chain.size(); ++i)
            if (Transform* c = m.chain[i].get()) {
                Muscle::LinkPose now{c->localPosition(), c->localRotation(), c->localScale()};
                if (now.position != m.chainPose[i].position || now.rotation != m.chainPose[i].rotation ||
                    now.scale != m.chainPose[i].scale) {
                    m.chainPose[i] = now;
                    changed = true;
                }
            }
    }
    return changed;
}

bool Puppet::computeTargets() {
    // Nothing the targets come from moved: they stand, and the products are saved.
    if (!targetInputsChanged()) return false;
    bool changed = !targetsComputed_;
    for (Muscle& m : muscles_) {
        Transform* t = m.target.get();
        if (!t) continue;
        Mat4 base(1.f);
        Quat baseRot(1, 0, 0, 0);
        if (m.parent >= 0) {
            base = muscles_[m.parent].targetMatrix;
            baseRot = muscles_[m.parent].targetRot;
        } else if (Transform* p = t->parent()) {
            base = p->localToWorldMatrix();
            baseRot = p->rotation();
        }
        for (Ref<Transform>& link : m.chain)
            if (Transform* c = link.get()) {
                base = base * trs(c->localPosition(), c->localRotation(), c->localScale());
                baseRot = baseRot * c->localRotation();
            }
        Mat4 target = base * trs(m.targetLocalPos, m.targetLocalRot, t->localScale());
        changed = changed || target != m.targetMatrix;
        m.targetMatrix = target;
        m.targetPos = Vec3(m.targetMatrix[3]);
        m.targetRot = glm::normalize(baseRot * m.targetLocalRot);
    }
    targetsComputed_ = true;
    return changed;
}

void Puppet::writeBones() {
    // These writes change no target input (those sit above the bones or are their scale):
    // inputs seen as of a bone's version before the writes stay seen after them.
    for (Muscle& m : muscles_)
        if (Transform* t = m.target.get()) {
            m.inputsCurrent = !m.chainHasBones && t->version() == m.inputsVersion;
            t->gameObject()->prefetchFamily();  // the writes below look up and down from each bone
        }
    // From the first bone with something new to show, every one after it is written (a
    // parent written moves its children: they must follow).
    const size_t n = muscles_.size();
    size_t first = n;
    for (size_t i = 0; i < n && first == n; ++i) {
        Muscle& m = muscles_[i];
        Rigidbody* b = m.body.get();
        if (m.target.get() && b && !(b->isSleeping() && holdsWrite(m))) first = i;
    }
    // Top down: each write leaves the bones below it to their own writes, and a parent
    // stands once its first child is written, so siblings share its inverse.
    if (topDown_)
        for (size_t i = first; i < n; ++i)
            if (Transform* t = muscles_[i].target.get(); t && muscles_[i].body.get()) t->expectWrite();
    struct Inverse {
        const Transform* parent;
        Mat4 matrix;
        Quat rotation;
    };
    Inverse inverses[kRagdollBoneCount];
    size_t inverseCount = 0;
    for (size_t i = first; i < n; ++i) {
        Muscle& m = muscles_[i];
        Transform* t = m.target.get();
        Rigidbody* b = m.body.get();
        if (!t || !b) continue;
        Vec3 p;
        Quat q;
        b->pose(p, q);
        Transform* parent = t->parent();
        if (!topDown_ || !parent) {
            t->setPositionAndRotation(p, q);
        } else {
            Inverse* inv = nullptr;
            for (size_t k = 0; k < inverseCount && !inv; ++k)
                if (inverses[k].parent == parent) inv = &inverses[k];
            if (!inv) {
                inv = &inverses[inverseCount < size_t(kRagdollBoneCount) ? inverseCount++ : 0];
                *inv = {parent, parent->worldToLocalMatrix(), glm::inverse(parent->rotation())};
            }
            // As setPositionAndRotation works it out, with the parent's inverse kept.
            t->setLocalPositionAndRotation(Vec3(inv->matrix * Vec4(p, 1)), inv->rotation * q);
        }
        m.writtenLocalPos = t->localPosition();
        m.writtenLocalRot = t->localRotation();
        m.written = true;
        m.versionPending = true;
    }
    // The versions once all are written: a version read between the writes would make
    // each write walk the bones below again.
    for (Muscle& m : muscles_)
        if (m.versionPending) {
            m.versionPending = false;
            if (Transform* t = m.target.get()) m.writtenVersion = t->version();
        }
    for (Muscle& m : muscles_)
        if (m.inputsCurrent) {
            m.inputsCurrent = false;
            if (Transform* t = m.target.get()) m.inputsVersion = t->version();
        }
}

void Puppet::fixMusclePositions() {
    if (!built_ || muscles_.empty()) return;
    readTargets();
    targetsComputed_ = false;
    computeTargets();
    for (Muscle& m : muscles_) {
        Rigidbody* b = m.body.get();
        if (!b) continue;
        b->setPosition(m.targetPos);
        b->setRotation(m.targetRot);
        b->setVelocity(Vec3(0));
        b->setAngularVelocity(Vec3(0));
    }
    for (Muscle& m : muscles_) {
        Transform* t = m.target.get();
        if (!t) continue;
        t->setLocalPosition(m.targetLocalPos);
        t->setLocalRotation(m.targetLocalRot);
        m.writtenLocalPos = t->localPosition();
        m.writtenLocalRot = t->localRotation();
        m.writtenVersion = t->version();
        m.written = true;
    }
}

void Puppet::beforePhysicsStep() {
    if (!initiated_ || mode_ == PuppetMode::Disabled) return;
    bool targetsMoved = computeTargets();
    float pin = std::clamp(pinWeight_, 0.f, 1.f), muscle = std::clamp(muscleWeight_, 0.f, 1.f);
    // Still targets and no pins: the drives already work toward them, and bodies at rest
    // stay asleep, so a puppet that nothing animates costs nothing more here.
    if (!targetsMoved && muscle == drivenMuscle_ && (mode_ == PuppetMode::Kinematic || pin == 0)) return;
    drivenMuscle_ = muscle;
    if (mode_ == PuppetMode::Kinematic) {
        for (Muscle& m : muscles_)
            if (Rigidbody* b = m.body.get()) {
                b->movePosition(m.targetPos);
                b->moveRotation(m.targetRot);
            }
        return;
    }
    float dt = Time::fixedDeltaTime();
    JointDrive drive{muscleSpring_ * muscle, muscleDamper_ * muscle, std::numeric_limits<float>::infinity()};
    for (Muscle& m : muscles_) {
        Rigidbody* b = m.body.get();
        if (!b) continue;
        bool moved = glm::distance(m.drivenPos, m.targetPos) > kWakeDistance ||
                     std::abs(glm::dot(m.drivenRot, m.targetRot)) < kWakeCos;
        if (pin == 0 && !moved && b->isSleeping()) continue;  // at rest with a still target
        if (pin > 0 && dt > 0) {
            // Toward the velocity that would reach the animated position this step.
            Vec3 v = b->velocity();
            b->setVelocity(v + ((m.targetPos - b->position()) / dt - v) * pin);
        }
        if (ConfigurableJoint* j = m.joint.get()) {
            j->setSlerpDrive(drive);
            if (muscle > 0) j->setTargetRotation(j->relativeRotation(m.targetRot, muscles_[m.parent].targetRot));
        }
        // Pins always pull; drives only need a sleeping body when their target moves.
        if (pin > 0 || (muscle > 0 && moved)) b->wakeUp();
        m.drivenPos = m.targetPos;
        m.drivenRot = m.targetRot;
    }
}

void Puppet::keepHeldChainTogether() {
    const size_t n = muscles_.size();
    // Most puppets hold no body by hand: a look over the bodies, and none again until a
    // body somewhere changes its kinematic flag.
    if (!anyHeld_ && heldCheckedAt_ == Rigidbody::kinematicChanges()) return;
    heldCheckedAt_ = Rigidbody::kinematicChanges();
    size_t held = 0;
    for (const Muscle& m : muscles_)
        if (Rigidbody* b = m.body.get(); b && b->isKinematic()) ++held;
    anyHeld_ = held > 0;
    if (held == 0 || held == n) return;
    // The solver alone lets a chain hung from a moving body trail behind it; the joints'
    // own projection moves the child side, which drags the held body's parents back.
    constexpr float kSlack = 0.02f;
    std::vector<char> placed(n, 0);
    std::vector<size_t> open;
    open.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (Rigidbody* b = muscles_[i].body.get(); b && b->isKinematic()) {
            placed[i] = 1;
            open.push_back(i);
        }
    // Moves body `mover` so the anchor it owns in `j` meets the other side's.
    // The callers checked that the joint joins the two muscles' bodies.
    auto pull = [](ConfigurableJoint& j, Rigidbody& mover, bool moverIsConnected) {
        Vec3 own = j.transform()->transformPoint(j.anchor());
        Vec3 connected = j.connectedBody()->transform()->transformPoint(j.connectedAnchor());
        Vec3 gap = moverIsConnected ? own - connected : connected - own;
        float d = glm::length(gap);
        if (d <= kSlack) return;
        mover.setPosition(mover.position() + gap * ((d - kSlack) / d));
    };
    for (size_t k = 0; k < open.size(); ++k) {
        const size_t i = open[k];
        // The parent hangs from this body through this muscle's joint.
        const int parent = muscles_[i].parent;
        if (parent >= 0 && !placed[size_t(parent)]) {
            Rigidbody* pb = muscles_[size_t(parent)].body.get();
            ConfigurableJoint* j = muscles_[i].joint.get();
            if (pb && j && j->connectedBody() == pb) pull(*j, *pb, true);
            placed[size_t(parent)] = 1;
            open.push_back(size_t(parent));
        }
        // The children hang from it through their own joints.
        for (size_t c = 0; c < n; ++c) {
            if (placed[c] || muscles_[c].parent != int(i)) continue;
            Rigidbody* cb = muscles_[c].body.get();
            ConfigurableJoint* j = muscles_[c].joint.get();
            if (cb && j && j->connectedBody() == muscles_[i].body.get()) pull(*j, *cb, false);
            placed[c] = 1;
            open.push_back(c);
        }
    }
}

void Puppet::afterPhysicsStep() {
    if (!initiated_ || mode_ != PuppetMode::Active) return;
    keepHeldChainTogether();
    writeBones();
}

void Puppet::afterAnimation() {
    if (!initiated_ || mode_ == PuppetMode::Disabled) return;
    // Animation put the bones back on its pose: show the ragdoll's again.
    if (readTargets() && mode_ == PuppetMode::Active) writeBones();
}

}  // namespace wc
