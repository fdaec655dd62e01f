/*
 * Plays one clip at a time on an object and the objects below it. Starting a clip stores it and
 * rewinds the clock; each update then advances the clock, collects the events passed, poses the
 * bound transforms and writes the extra channels. The stored clip pointer is also the playing
 * flag, so null means stopped. AnimationSystem drives the updates between creation and
 * destruction.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace wc {

namespace {
// Shows or hides the track's object and writes its float fields: the simple player's
// extra channels, set after the pose.
void applyExtras(const AnimationClip& clip, float time, const std::vector<int>& slots, const PoseBinding& binding) {
    // Slots run parallel to the clip's tracks: slots[i] is where the target of tracks[i] is bound.
    for (size_t i = 0; i < clip.tracks.size() && i < slots.size(); ++i) {
        const ClipTrack& t = clip.tracks[i];
        if (t.active.empty() && t.floats.empty()) continue;
        Transform* tr = binding.transform(slots[i]);
        if (!tr) continue;
        GameObject* go = tr->gameObject();
        if (!t.active.empty()) {
            bool on = clip.sampleActive(t, time);
            if (go->activeSelf() != on) go->setActive(on);
        }
        for (auto& f : t.floats) {
            // The first component of the named type with such a float field takes the value; the
            // break leaves any further component of that type untouched.
            for (auto& c : go->components()) {
                const TypeInfo* info = TypeRegistry::of(c.get());
                if (!info || info->name != f.component) continue;
                const FieldDesc* fd = info->field(f.field);
                if (!fd || fd->kind != FieldKind::Float) continue;
                LoadContext ctx;
                fd->read(*c, nlohmann::json(f.values.sample(time, t.interpolation, clip.loop ? clip.length : 0).x), ctx);
                break;
            }
        }
    }
}
}  // namespace

void Animation::registerType() {
    TypeRegistry::add<Animation>("Animation")
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
}

void Animation::onCreate() { AnimationSystem::add(this); }
void Animation::onDestroy() { AnimationSystem::remove(this); }
// Disabling does not clear playing_, so a clip interrupted halfway carries on from its old time
// instead of restarting.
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
    // This copy keeps the clip alive after playing_ is reset below.
    auto clip = playing_;
    double t0 = time_;
    time_ += dt;
    events_.collect(clip, clip->loop, t0, time_, nullptr, clip->name, 0);
    GameObject* go = gameObject();
    const auto& slots = binding_.slotsOf(clip, [go](const std::string& t) { return PoseBinding::findByName(go, t); });
    pose_.reset(binding_.slotCount());
    pose_.sample(*clip, clip->localTime(time_, clip->loop), slots);
    pose_.apply(binding_, false);
    applyExtras(*clip, clip->localTime(time_, clip->loop), slots, binding_);
    // Tested after sampling, so the end pose is written first: a 1 s clip stepping from 0.99 to
    // 1.01 is sampled at 1.0, then stops. It also precedes dispatch, otherwise it could clear a
    // clip that an event handler has just started.
    if (!clip->loop && time_ >= clip->length) playing_.reset();
    if (!events_.empty()) events_.dispatch(go);
}

}  // namespace wc
