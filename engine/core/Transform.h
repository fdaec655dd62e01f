#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {

// Pose of a scene object relative to its parent. Every GameObject has exactly one, as
// its first component. The hierarchy itself lives on GameObject; these forward to it.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;
    // Keep the world pose (true) or the local values (false).
    void setParent(Transform* parent, bool keepWorld = true);
    void detachToRoot() { setParent(nullptr, true); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform* ancestor) const;

    // Direct child by exact name, first in sibling order; inactive children count.
    Transform* find(const std::string& name) const;
    // A "/"-separated path of direct-child names.
    Transform* findPath(const std::string& path) const;
    // First object of that name anywhere below, depth first in sibling order.
    Transform* findDescendant(const std::string& name) const;

    // --- local pose ---
    const Vec3& localPosition() const { return lpos_; }
    const Quat& localRotation() const { return lrot_; }
    const Vec3& localScale() const { return lscale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalPositionAndRotation(const Vec3& p, const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees);

    // --- world pose ---
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    void setForward(const Vec3& dir);
    void setUp(const Vec3& dir);

    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = axis::up);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    // Direction: rotation only. Vector: rotation and scale.
    Vec3 transformDirection(const Vec3& d) const;
    Vec3 inverseTransformDirection(const Vec3& d) const;
    Vec3 transformVector(const Vec3& v) const;
    Vec3 inverseTransformVector(const Vec3& v) const;

    // Bumped whenever this transform's world pose may have changed; lets physics and
    // rendering notice moved objects without callbacks.
    unsigned version() const {
        ++versionReads_;
        return version_;
    }

    // Watched transforms (physics marks those of its bodies and colliders) are listed when
    // they move, so the physics looks at those only. Writes made while an OwnWrites lives
    // do not list the transform written itself (the physics writing back its results),
    // only watched ones below it.
    void setWatched(bool on) {
        watched_ = on;
        ++versionReads_;  // moves before now were not listed: no walk may stop at it
    }
    bool watched() const { return watched_; }
    // Lists it as if it moved (a change the watcher must look at, such as its object's layer).
    void listMoved();
    // Hands over the list, which starts again empty.
    static void takeMoved(std::vector<Transform*>& out);
    // This transform is written later in a pass that writes several top down (a skeleton):
    // writes above it in that pass leave it and what is below it to its own write, which
    // marks them then. The pass must write every transform it announces.
    void expectWrite() { writePending_ = true; }

    struct OwnWrites {
        OwnWrites();
        ~OwnWrites();
        OwnWrites(const OwnWrites&) = delete;
        OwnWrites& operator=(const OwnWrites&) = delete;
    };

private:
    friend class GameObject;
    void markDirty() { markDirty(true); }
    void markDirty(bool written);

    Vec3 lpos_{0, 0, 0};
    Quat lrot_{1, 0, 0, 0};
    Vec3 lscale_{1, 1, 1};
    mutable Mat4 world_{1.f};
    // World rotation, worked out on demand like the matrix: bone chains ask for it often.
    mutable Quat worldRot_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable bool rotDirty_ = true;
    unsigned version_ = 0;
    bool watched_ = false;
    bool listed_ = false;
    bool writePending_ = false;
    // The count of version reads when it was last bumped. While no version was read since,
    // it and everything below it are dirty with versions nobody saw: a walk stops here.
    uint64_t bumpedAt_ = ~uint64_t(0);
    static inline uint64_t versionReads_ = 0;
};

}  // namespace wc
