#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

class GameObject;
class Transform;

// The transforms an animated object drives, one slot per track target name, each with
// the local pose it had when first bound: the pose it returns to when no clip moves it.
class PoseBinding {
public:
    using Resolver = std::function<Transform*(const std::string& target)>;

    void clear();
    // Slot of each of the clip's tracks (-1 for none); binds new targets on first use.
    const std::vector<int>& slotsOf(const std::shared_ptr<AnimationClip>& clip, const Resolver& resolve);
    int slotCount() const { return int(slots_.size()); }
    int slotOf(const std::string& target) const;
    Transform* transform(int slot) const;
    const Vec3& restPosition(int slot) const { return slots_[slot].restPos; }
    const Quat& restRotation(int slot) const { return slots_[slot].restRot; }
    const Vec3& restScale(int slot) const { return slots_[slot].restScale; }
    // Whether any bound clip keys the slot's position / rotation.
    bool keysPosition(int slot) const { return slots_[slot].keysPos; }
    bool keysRotation(int slot) const { return slots_[slot].keysRot; }
    bool keysScale(int slot) const { return slots_[slot].keysScale; }

    // `name` on `root` itself or its first descendant of that name, depth first,
    // hidden ones included.
    static Transform* findByName(GameObject* root, const std::string& name);

private:
    struct Slot {
        Ref<Transform> transform;
        Vec3 restPos{0};
        Quat restRot{1, 0, 0, 0};
        Vec3 restScale{1};
        bool keysPos = false, keysRot = false, keysScale = false;
    };
    std::vector<Slot> slots_;
    std::unordered_map<std::string, int> byName_;
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::vector<int>>> clips_;
};

}  // namespace wc
