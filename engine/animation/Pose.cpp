/*
 * Holds one set of channels per binding slot and combines clips there before any transform is
 * touched. reset sizes and clears the pose, sample fills it, blend and overlay mix in other poses,
 * and apply writes the result out. Set flags travel with the values, so an unset channel stays
 * distinct from one set to its default. Poses being mixed must come from the same binding, as they
 * are matched by slot index.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

#include "engine/animation/PoseBinding.h"
#include "engine/core/Transform.h"

namespace wc {

// A negative count gives an empty pose. Every channel is overwritten, so no set flag survives from
// the last use.
void Pose::reset(int slots) {
    ch_.assign(size_t(std::max(0, slots)), Channel{});
}

void Pose::sample(const AnimationClip& clip, float time, const std::vector<int>& slots) {
    for (size_t i = 0; i < clip.tracks.size() && i < slots.size(); ++i) {
        int s = slots[i];
        if (s < 0 || s >= int(ch_.size())) continue;
        const ClipTrack& t = clip.tracks[i];
        // An empty track leaves the earlier value and flag alone, so sampling a second clip
        // replaces only the channels it keys.
        if (!t.position.empty()) {
            ch_[s].pos = clip.samplePosition(t, time);
            ch_[s].hasPos = true;
        }
        if (!t.rotation.empty()) {
            ch_[s].rot = clip.sampleRotation(t, time);
            ch_[s].hasRot = true;
        }
        if (!t.scale.empty()) {
            ch_[s].scale = clip.sampleScale(t, time);
            ch_[s].hasScale = true;
        }
    }
}

namespace {
// q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
// arc.
Quat mixRot(const Quat& a, const Quat& b, float w) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, w));
}
}  // namespace

void Pose::blend(const Pose& other, float w, const PoseBinding& binding) {
    for (size_t s = 0; s < ch_.size() && s < other.ch_.size(); ++s) {
        Channel& a = ch_[s];
        const Channel& b = other.ch_[s];
        // Rest stands in for the side that lacks the channel: with rest x = 0, a unset, b at 10
        // and w = 0.25, x becomes 2.5 and the channel counts as set from here on.
        if (a.hasPos || b.hasPos) {
            a.pos = glm::mix(a.hasPos ? a.pos : binding.restPosition(int(s)), b.hasPos ? b.pos : binding.restPosition(int(s)), w);
            a.hasPos = true;
        }
        if (a.hasRot || b.hasRot) {
            a.rot = mixRot(a.hasRot ? a.rot : binding.restRotation(int(s)), b.hasRot ? b.rot : binding.restRotation(int(s)), w);
            a.hasRot = true;
        }
        if (a.hasScale || b.hasScale) {
            a.scale = glm::mix(a.hasScale ? a.scale : binding.restScale(int(s)), b.hasScale ? b.scale : binding.restScale(int(s)), w);
            a.hasScale = true;
        }
    }
}

void Pose::overlay(const Pose& layer, float w, const std::vector<bool>& mask, const PoseBinding& binding) {
    for (size_t s = 0; s < ch_.size() && s < layer.ch_.size(); ++s) {
        // A non-empty mask shorter than the pose leaves out the slots past its end.
        if (!mask.empty() && (s >= mask.size() || !mask[s])) continue;
        Channel& a = ch_[s];
        const Channel& b = layer.ch_[s];
        // Unlike in blend, a channel the other pose leaves unset keeps its value here instead of
        // moving toward rest.
        if (b.hasPos) {
            a.pos = glm::mix(a.hasPos ? a.pos : binding.restPosition(int(s)), b.pos, w);
            a.hasPos = true;
        }
        if (b.hasRot) {
            a.rot = mixRot(a.hasRot ? a.rot : binding.restRotation(int(s)), b.rot, w);
            a.hasRot = true;
        }
        if (b.hasScale) {
            a.scale = glm::mix(a.hasScale ? a.scale : binding.restScale(int(s)), b.scale, w);
            a.hasScale = true;
        }
    }
}

void Pose::apply(const PoseBinding& binding, bool restForUnset) const {
    for (size_t s = 0; s < ch_.size(); ++s) {
        Transform* t = binding.transform(int(s));
        if (!t) continue;
        const Channel& c = ch_[s];
        // Without restForUnset an unset channel leaves the transform as it is. With it, only
        // channels some bound clip keys are reset, so values other code put on unkeyed channels
        // survive.
        if (c.hasPos) t->setLocalPosition(c.pos);
        else if (restForUnset && binding.keysPosition(int(s))) t->setLocalPosition(binding.restPosition(int(s)));
        if (c.hasRot) t->setLocalRotation(c.rot);
        else if (restForUnset && binding.keysRotation(int(s))) t->setLocalRotation(binding.restRotation(int(s)));
        if (c.hasScale) t->setLocalScale(c.scale);
        else if (restForUnset && binding.keysScale(int(s))) t->setLocalScale(binding.restScale(int(s)));
    }
}

}  // namespace wc
