#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wc {

void Animation::registerType() {
    TypeRegistry::add<Animation>("Animation")
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
}

void Animation::onCreate() { AnimationSystem::add(this); }
void Animation::onDestroy() { AnimationSystem::remove(this); }
void Animation::onEnable() {
    if (playAutomatically && !playing_ && !clips.empty()) play();
}

std::shared_ptr<AnimationClip> Animation::find(const std::string& clipName) const {
    for (auto& c : clips)
        if (auto clip = c.shared(); clip && clip->name == clipName) return clip;
    return nullptr;
}

bool Animation::play() {
    auto clip = clips.empty() ? nullptr : clips.front().shared();
    if (!clip) return false;
    return play(clip->name);
}

bool Animation::play(const std::string& clipName) {
    auto clip = find(clipName);
    if (!clip) {
        Log::warn("animation on " + name() + ": no clip \"" + clipName + "\"");
        return false;
    }
    playing_ = clip;
    time_ = 0;
    return true;
}

void Animation::stop() { playing_.reset(); }

bool Animation::isPlaying(const std::string& clipName) const { return playing_ && playing_->name == clipName; }

std::string Animation::firstClipName() const {
    auto clip = clips.empty() ? nullptr : clips.front().shared();
    return clip ? clip->name : "";
}

bool Animation::hasClip(const std::string& clipName) const { return find(clipName) != nullptr; }

void Animation::update(float dt) {
    if (!playing_ || !gameObject()) return;
    auto clip = playing_;
    double t0 = time_;
    time_ += dt;
    events_.collect(clip, clip->loop, t0, time_, nullptr, clip->name, 0);
    GameObject* go = gameObject();
    const auto& slots = binding_.slotsOf(clip, [go](const std::string& t) { return PoseBinding::findByName(go, t); });
    pose_.reset(binding_.slotCount());
    pose_.sample(*clip, clip->localTime(time_, clip->loop), slots);
    pose_.apply(binding_, false);
    if (!clip->loop && time_ >= clip->length) playing_.reset();
    if (!events_.empty()) events_.dispatch(go);
}

}  // namespace wc
