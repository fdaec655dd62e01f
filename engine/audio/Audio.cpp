/*
 * Starts sounds as mixer voices and keeps one playlist running. The three play calls funnel into
 * start, which picks a variation and pitch, fills a voice and records the play. Playlist clips
 * take their own path through startPlaylistClip and are not recorded. update mixes each frame,
 * queues the samples to the device and then moves the playlist on. The state is static and shared
 * with SoundHandle, which refers to a voice by its number, 0 meaning none.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace wc {

SoundHandle Audio::play(const std::string& group, float volume, std::optional<float> pitch, float delay) {
    return start(group, Placement::Unplaced, managerPos_, nullptr, volume, pitch, delay);
}

SoundHandle Audio::playAt(const std::string& group, const Vec3& point, float volume, std::optional<float> pitch, float delay) {
    return start(group, Placement::AtPoint, point, nullptr, volume, pitch, delay);
}

SoundHandle Audio::playFollowing(const std::string& group, Transform* target, float volume, std::optional<float> pitch,
                                 float delay) {
    // Without a target the sound is still played, exactly as play would do it.
    if (!target) return start(group, Placement::Unplaced, managerPos_, nullptr, volume, pitch, delay);
    return start(group, Placement::Following, target->position(), target, volume, pitch, delay);
}

SoundHandle Audio::start(const std::string& name, Placement placement, const Vec3& point, Transform* follow, float volume,
                         std::optional<float> pitch, float delay) {
    const SoundGroup* g = bank_.group(name);
    if (!g) {
        // Each missing name is logged once until reset; the caller gets an empty handle.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Log::warn("audio: no sound group \"" + name + "\"");
        }
        return {};
    }
    Voice v;
    v.group = name;
    int variation = std::uniform_int_distribution<int>(0, int(g->variations.size()) - 1)(rng_);
    v.samples = bank_.samples(*g, variation, Mixer::kRate);
    // A pitch that is given is clamped, so 0 becomes 0.05; the group's own random range is used as
    // it stands.
    v.pitch = pitch ? std::clamp(*pitch, 0.05f, 8.f) : std::uniform_real_distribution<float>(g->pitchMin, g->pitchMax)(rng_);
    v.volume = g->volume * std::max(0.f, volume);
    // Seconds become mixer frames; a negative delay starts at once.
    v.delayFrames = std::max(0.f, delay) * Mixer::kRate;
    // An unplaced sound of a positioned group sounds from the manager's position.
    v.placement = placement == Placement::Unplaced && g->positioned ? Placement::AtPoint : placement;
    // For an unplaced sound this is the manager's position at the time of the call; moving the
    // manager later does not move the voice.
    v.point = point;
    v.follow.reset(follow);
    v.positioned = g->positioned;
    v.minDistance = g->minDistance;
    v.maxDistance = g->maxDistance;
    v.loop = g->loop;
    // A long session keeps the recent plays only.
    if (played_.size() >= kRecordedPlays) played_.erase(played_.begin(), played_.begin() + kRecordedPlays / 4);
    // Volume, delay and placement are recorded as asked for, before clamping or the change to
    // AtPoint, while the pitch is the one in use. When 4096 plays are held, the oldest 1024 go
    // first, so trimming does not happen on every play.
    played_.push_back({name, volume, v.pitch, delay, placement, point, Time::frameCount()});
    return SoundHandle(mixer_.start(std::move(v)), name);
}

int Audio::playedCount(const std::string& group) {
    return int(std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.group == group; }));
}

bool Audio::switchPlaylist(const std::string& name) {
    const Playlist* p = bank_.playlist(name);
    // An unknown name leaves the current playlist playing. The "playlist " prefix keeps these
    // warnings apart from those for groups of the same name.
    if (!p) {
        if (std::find(warned_.begin(), warned_.end(), "playlist " + name) == warned_.end()) {
            warned_.push_back("playlist " + name);
            Log::warn("audio: no playlist \"" + name + "\"");
        }
        return false;
    }
    // Must come before the new name is stored, because it clears playlist_ and the index.
    stopAllPlaylists();
    playlist_ = name;
    playlistIndex_ = 0;
    startPlaylistClip();
    return true;
}

// Clearing the name as well as the voice matters: update would otherwise take the missing voice
// for a finished clip and start the next.
void Audio::stopAllPlaylists() {
    mixer_.stop(playlistVoice_);
    playlistVoice_ = 0;
    playlist_.clear();
    playlistIndex_ = 0;
}

std::string Audio::currentPlaylistClip() {
    const Playlist* p = bank_.playlist(playlist_);
    return p ? p->clips[size_t(playlistIndex_)] : "";
}

// Plays the clip at playlistIndex_ and remembers its voice, so update can tell when it ends. Its
// volume is the group's times the playlist's, and the pitch stays at the voice's default.
void Audio::startPlaylistClip() {
    const Playlist* p = bank_.playlist(playlist_);
    if (!p) return;
    const SoundGroup* g = bank_.group(p->clips[size_t(playlistIndex_)]);
    Voice v;
    v.group = g->name;
    v.samples = bank_.samples(*g, std::uniform_int_distribution<int>(0, int(g->variations.size()) - 1)(rng_), Mixer::kRate);
    v.volume = g->volume * p->volume;
    v.playlist = true;
    playlistVoice_ = mixer_.start(std::move(v));
}

bool Audio::openDevice() { return device_.open(Mixer::kRate); }
void Audio::closeDevice() { device_.close(); }

void Audio::update(float dt) {
    ListenerPose l;
    // With no current listener, the pose keeps its defaults and present is not set here.
    if (AudioListener* al = AudioListener::current()) {
        l.present = true;
        l.position = al->transform()->position();
        l.right = al->transform()->right();
    }
    mixer_.mix(dt, l, mixerMuted_, playlistsMuted_, buffer_);
    device_.queue(buffer_);
    // A voice the mixer no longer holds has ended. The next clip starts after this frame's mix, so
    // it is first heard in the next one. The index wraps: with 3 clips, 2 goes to 0, and a single
    // clip repeats.
    if (!playlist_.empty() && !mixer_.find(playlistVoice_)) {
        const Playlist* p = bank_.playlist(playlist_);
        playlistIndex_ = (playlistIndex_ + 1) % int(p->clips.size());
        startPlaylistClip();
    }
}

void Audio::reset() {
    mixer_.clear();
    played_.clear();
    mixerMuted_ = playlistsMuted_ = false;
    playlist_.clear();
    playlistIndex_ = playlistVoice_ = 0;
    managerPos_ = Vec3(0);
    // The same seed as at start-up, so a run making the same calls draws the same variations and
    // pitches. The loaded bank and the device are left as they are.
    rng_.seed(0x5eed);
    warned_.clear();
}

bool SoundHandle::isPlaying() const { return voice_ && Audio::mixer_.find(voice_); }

// True only for a live voice started with playFollowing on this very transform; a sound placed at
// the same point does not count.
bool SoundHandle::isPlayingFrom(const Transform* t) const {
    const Voice* v = voice_ ? Audio::mixer_.find(voice_) : nullptr;
    return v && t && v->placement == Placement::Following && v->follow.get() == t;
}

void SoundHandle::stop() const { Audio::mixer_.stop(voice_); }
void SoundHandle::fadeOut(float seconds) const { Audio::mixer_.fadeOut(voice_, seconds); }

}  // namespace wc
