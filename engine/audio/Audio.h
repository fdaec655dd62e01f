#pragma once
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundHandle.h"
#include "engine/math/Types.h"

namespace wc {

class Transform;

// One play of a sound group, as the game asked for it.
struct PlayedSound {
    std::string group;
    float volume;
    float pitch;
    float delay;
    Placement placement;
    Vec3 position;
    int frame;
};

// Sounds by group name, playlists, and the two mutes. Every group is synthesised from
// its description in content/sounds.json; sounds run on real time (the time scale does
// not slow them) and are mixed on the main thread each frame.
class Audio {
public:
    // `pitch` empty: a random pitch from the group's range. `delay`: real seconds.
    static SoundHandle play(const std::string& group, float volume = 1, std::optional<float> pitch = {}, float delay = 0);
    static SoundHandle playAt(const std::string& group, const Vec3& point, float volume = 1,
                              std::optional<float> pitch = {}, float delay = 0);
    static SoundHandle playFollowing(const std::string& group, Transform* target, float volume = 1,
                                     std::optional<float> pitch = {}, float delay = 0);

    // Sound groups (all but the playlists).
    static void muteMixer() { mixerMuted_ = true; }
    static void unmuteMixer() { mixerMuted_ = false; }
    static bool mixerMuted() { return mixerMuted_; }
    static void mutePlaylists() { playlistsMuted_ = true; }
    static void unmutePlaylists() { playlistsMuted_ = false; }
    static bool playlistsMuted() { return playlistsMuted_; }

    // Stops the playlist playing and starts the named one from its first clip; false
    // (one warning per name) when there is none of that name.
    static bool switchPlaylist(const std::string& name);
    static void stopAllPlaylists();
    static const std::string& currentPlaylist() { return playlist_; }
    static std::string currentPlaylistClip();

    // Where unplaced sounds of positioned groups are heard from.
    static const Vec3& managerPosition() { return managerPos_; }
    static void setManagerPosition(const Vec3& p) { managerPos_ = p; }

    static bool hasGroup(const std::string& name) { return bank_.group(name) != nullptr; }
    static const SoundBank& bank() { return bank_; }
    static bool loadBank(const std::string& file) { return bank_.loadFile(file); }
    // Makes the playlists' samples on a worker thread from now on, so no first play of
    // the level's ambience pays for its synthesis in a frame.
    static void renderAhead() { bank_.renderAhead(Mixer::kRate); }
    // The plays of this run in order, the latest kRecordedPlays of them.
    static constexpr size_t kRecordedPlays = 4096;
    static const std::vector<PlayedSound>& played() { return played_; }
    static int playedCount(const std::string& group);
    static int playingCount() { return mixer_.count(); }
    // Loudest sample of the last mixed frame, after the mutes, and the frame's samples
    // (interleaved left, right).
    static float lastPeak() { return mixer_.lastPeak(); }
    static const std::vector<float>& lastMix() { return buffer_; }

    static bool openDevice();
    static void closeDevice();
    static bool deviceOpen() { return device_.isOpen(); }

    // Mixes the next `dt` real seconds and moves playlists on; the frame's end calls it.
    static void update(float dt);
    // Silence, no playlist, no mutes, nothing recorded: the start of a run.
    static void reset();

private:
    friend class SoundHandle;
    static SoundHandle start(const std::string& group, Placement placement, const Vec3& point, Transform* follow,
                             float volume, std::optional<float> pitch, float delay);
    static void startPlaylistClip();

    static inline SoundBank bank_;
    static inline Mixer mixer_;
    static inline AudioDevice device_;
    static inline std::vector<PlayedSound> played_;
    static inline std::vector<float> buffer_;
    static inline std::vector<std::string> warned_;
    static inline std::mt19937 rng_{0x5eed};
    static inline bool mixerMuted_ = false, playlistsMuted_ = false;
    static inline std::string playlist_;
    static inline int playlistIndex_ = 0, playlistVoice_ = 0;
    static inline Vec3 managerPos_{0};
};

}  // namespace wc
