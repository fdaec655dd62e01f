#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Types.h"

namespace wc {

class PoseBinding;

// Local positions, rotations and scales for the slots of a binding, with which of them a clip set.
class Pose {
public:
    void reset(int slots);
    // Writes the clip's channels at `time` (clip-local seconds) into their slots.
    void sample(const AnimationClip& clip, float time, const std::vector<int>& slots);
    // Moves this pose toward `other` by `w` (0..1); a channel only one of them sets
    // blends against the slot's rest pose.
    void blend(const Pose& other, float w, const PoseBinding& binding);
    // Lays `layer` over this pose with weight `w`, only on the channels the layer set
    // and, when `mask` is not empty, only on slots it marks.
    void overlay(const Pose& layer, float w, const std::vector<bool>& mask, const PoseBinding& binding);
    // Sets the transforms; when `restForUnset`, channels some bound clip keys but this
    // pose leaves unset go back to rest.
    void apply(const PoseBinding& binding, bool restForUnset) const;

private:
    struct Channel {
        Vec3 pos{0};
        Quat rot{1, 0, 0, 0};
        Vec3 scale{1};
        bool hasPos = false, hasRot = false, hasScale = false;
    };
    std::vector<Channel> ch_;
};

}  // namespace wc
