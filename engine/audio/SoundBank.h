#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"

namespace wc {

// A rendered sound, mono, as 16-bit values: half the memory of floats, and far finer than
// anything a phone speaker plays. Mixing reads them through kSampleScale.
using Samples = std::shared_ptr<const std::vector<int16_t>>;
inline constexpr float kSampleScale = 1.f / 32767.f;
// Rounded to the nearest step; values past full scale are clipped to it, others silent.
Samples toSamples(const std::vector<float>& wave);

// Sounds by name: one is picked from its variations at random each time it plays.
struct SoundGroup {
    std::string name;
    std::vector<Synth> variations;
    float volume = 1;
    float pitchMin = 1, pitchMax = 1;
    bool positioned = false;  // placed in the world; otherwise heard the same anywhere
    float minDistance = 2, maxDistance = 60;
    bool loop = false;
};

// A list of groups played one after the other, round and round (ambience, music).
struct Playlist {
    std::string name;
    std::vector<std::string> clips;
    float volume = 1;
};

// The sound groups and playlists of content/sounds.json:
//   { "groups": { "Kill": { "volume": 0.9, "pitch": [0.95, 1.05], "positioned": true,
//                           "variations": [ <Synth>, ... ] } },
//     "playlists": { "AmbienceForest": { "clips": ["ForestAir"], "volume": 0.5 } } }
// Each variation is rendered once, when first played or ahead of that (renderAhead).
class SoundBank {
public:
    // Replaces the contents; false (one log line, bank left empty) on bad data.
    bool load(const nlohmann::json& j, const std::string& source);
    bool loadFile(const std::string& file);

    const SoundGroup* group(const std::string& name) const;
    const Playlist* playlist(const std::string& name) const;
    std::vector<std::string> groupNames() const;
    std::vector<std::string> playlistNames() const;
    Samples samples(const SoundGroup& g, int variation, int rate) const;
    // Renders the playlists' clips (the long ones: ambience, music) at `rate` on a worker
    // thread, so a first play finds its samples made; one not made yet is made by the
    // caller, which never waits for the worker. Short sounds are still made when first
    // played. A new load stops it.
    void renderAhead(int rate);

private:
    struct Ahead;
    std::shared_ptr<Ahead> ahead_;
    std::map<std::string, SoundGroup> groups_;
    std::map<std::string, Playlist> playlists_;
    mutable std::map<std::pair<std::string, int>, Samples> cache_;
};

}  // namespace wc
