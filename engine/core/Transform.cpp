/*
 * Computes object poses: local position, rotation and scale are stored, while the world matrix and
 * world rotation are cached and rebuilt on demand through the parent chain. Every local setter
 * ends in markDirty, which walks down the subtree to invalidate those caches and bump versions.
 * World setters first convert their value into the parent's space and then use the local setters.
 * Watched transforms reached by that walk also enter a shared moved list, which takeMoved drains.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/math/MathUtil.h"

namespace wc {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}
int Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::child(int i) const {
    GameObject* c = gameObject()->child(i);
    return c ? c->transform() : nullptr;
}
void Transform::setParent(Transform* p, bool keepWorld) {
    gameObject()->setParent(p ? p->gameObject() : nullptr, keepWorld);
}
int Transform::siblingIndex() const { return gameObject()->siblingIndex(); }
void Transform::setSiblingIndex(int i) { gameObject()->setSiblingIndex(i); }
// The walk starts at this transform, so it counts as a child of itself; a null argument gives
// false.
bool Transform::isChildOf(const Transform* a) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == a) return true;
    return false;
}

Transform* Transform::find(const std::string& name) const {
    GameObject* c = gameObject()->findChild(name);
    return c ? c->transform() : nullptr;
}

Transform* Transform::findDescendant(const std::string& name) const {
    for (int i = 0; i < childCount(); ++i) {
        Transform* c = child(i);
        if (c->gameObject()->name() == name) return c;
        if (Transform* f = c->findDescendant(name)) return f;
    }
    return nullptr;
}

// Empty parts are skipped, so "/a//b" resolves like "a/b" and an empty path returns this
// transform. A part that isn't found makes cur null, which ends the loop and returns null.
Transform* Transform::findPath(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) cur = cur->find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

namespace {
// Non-owning pointers, each present at most once because listed_ guards the insertion.
std::vector<Transform*> gMoved;
// A depth count rather than a flag, so OwnWrites scopes can nest.
int gOwnWrites = 0;
}  // namespace

// Leaves no dangling pointer in the pending list. A list already handed out by takeMoved is not
// updated.
Transform::~Transform() {
    if (listed_) gMoved.erase(std::find(gMoved.begin(), gMoved.end(), this));
}

Transform::OwnWrites::OwnWrites() { ++gOwnWrites; }
Transform::OwnWrites::~OwnWrites() { --gOwnWrites; }

void Transform::listMoved() {
    if (listed_) return;
    listed_ = true;
    gMoved.push_back(this);
}

void Transform::takeMoved(std::vector<Transform*>& out) {
    out.swap(gMoved);
    gMoved.clear();
    for (Transform* t : out) t->listed_ = false;
    ++versionReads_;  // those below a dirty one may be listed no more
}

// `written` is true for the transform whose local values were set and false for those reached from
// above. Only a direct write clears writePending_.
void Transform::markDirty(bool written) {
    dirty_ = true;
    rotDirty_ = true;
    ++version_;
    bumpedAt_ = versionReads_;
    if (written) writePending_ = false;
    if (watched_) {
        if (!written || gOwnWrites == 0)
            listMoved();
        else
            ++versionReads_;  // not listed: no later walk may stop here
    }
    GameObject* go = gameObject();
    // Reading a world pose also refreshes the ancestors, so a child dirty in both caches has
    // nothing below it that needs invalidating again. For example, with versionReads_ at 7 a first
    // walk stamps the child with 7 and a second one stops there; a version() call makes it 8, so
    // the next walk goes down again.
    for (int i = 0, n = go->childCount(); i < n; ++i) {
        Transform* c = go->child(i)->transform();
        if (c->writePending_) continue;  // its own write comes next and marks it
        // Already moved with nobody looking since (a bone chain written top down).
        if (c->bumpedAt_ == versionReads_ && c->dirty_ && c->rotDirty_) continue;
        c->markDirty(false);
    }
}

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(lrot_); }
void Transform::setLocalPosition(const Vec3& p) {
    lpos_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    lrot_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    lscale_ = s;
    markDirty();
}
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(quatFromEuler(d)); }

// Scale applies first, then rotation, then translation, then the parent's matrix. The returned
// reference is to the cache, so its contents change when the matrix is next rebuilt.
const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1.f), lpos_) * glm::mat4_cast(lrot_) * glm::scale(Mat4(1.f), lscale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}
// Inverted anew on each call; a zero scale on any axis up the chain leaves no valid inverse.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const {
    if (rotDirty_) {
        Transform* p = parent();
        // Built from rotations alone, so scale never enters; normalizing keeps rounding errors
        // from growing down long chains.
        worldRot_ = p ? glm::normalize(p->rotation() * lrot_) : lrot_;
        rotDirty_ = false;
    }
    return worldRot_;
}
Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated child
// sits under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * lscale_ : lscale_;
}

// With an unrotated parent at (10,0,0) and scale 2, a target of (14,0,0) is stored as local
// (2,0,0).
void Transform::setPosition(const Vec3& p) {
    Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}
void Transform::setRotation(const Quat& q) {
    Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Transform::setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    Transform* par = parent();
    if (!par) {
        setLocalPositionAndRotation(p, q);
        return;
    }
    setLocalPositionAndRotation(par->inverseTransformPoint(p), glm::inverse(par->rotation()) * q);
}
void Transform::setLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    // One walk over the subtree instead of one per part.
    lpos_ = p;
    lrot_ = glm::normalize(q);
    markDirty();
}

Vec3 Transform::forward() const { return rotation() * axis::forward; }
Vec3 Transform::right() const { return rotation() * axis::right; }
Vec3 Transform::up() const { return rotation() * axis::up; }
void Transform::setForward(const Vec3& d) { setRotation(lookRotation(d, axis::up)); }
void Transform::setUp(const Vec3& d) { setRotation(fromToRotation(axis::up, d) ); }

void Transform::translate(const Vec3& d, bool world) {
    if (world)
        setPosition(position() + d);
    else
        setPosition(position() + transformDirection(d));
}
// A world turn multiplies on the left, about the world axes; a local one multiplies on the right,
// about the object's own axes.
void Transform::rotate(const Vec3& e, bool world) {
    Quat q = quatFromEuler(e);
    if (world)
        setRotation(q * rotation());
    else
        setLocalRotation(lrot_ * q);
}
void Transform::lookAt(const Vec3& p, const Vec3& up) {
    Vec3 d = p - position();
    // Squared length, so a target within about 1e-6 units has no usable direction and the rotation
    // stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, up));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
// A w of 0 drops the translation that transformPoint's w of 1 keeps.
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }
Vec3 Transform::inverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

}  // namespace wc
