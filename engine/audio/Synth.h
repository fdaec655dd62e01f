#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

enum class Wave { Sine, Square, Saw, Triangle };

// One oscillator, sweeping exponentially from `freq` to `to` over a pulse.
struct SynthTone {
    Wave wave = Wave::Sine;
    float freq = 440;
    float to = 0;  // 0: no sweep
    float gain = 1;
};

// A sound made from numbers: tones and noise shaped by an envelope, optionally
// repeated as a train of pulses (footsteps, crackles, arpeggios).
//   { "duration": 0.3, "tones": [ { "wave": "saw", "freq": 300, "to": 120, "gain": 0.6 } ],
//     "noise": { "gain": 0.4, "lowpass": 1200 },
//     "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.15 },
//     "repeat": { "count": 3, "interval": 0.12, "semitones": 4 } }
struct Synth {
    float duration = 0.3f;  // one pulse, seconds
    std::vector<SynthTone> tones;
    float noiseGain = 0;
    float noiseLowpass = 0;  // Hz; 0 leaves the noise white
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.1f;
    int repeatCount = 1;
    float repeatInterval = 0;
    float repeatSemitones = 0;  // pitch step from one pulse to the next

    float length() const { return float(repeatCount - 1) * repeatInterval + duration; }
    // Mono samples at `rate`, peaking at most at 0.9; `seed` fixes the noise.
    std::vector<float> render(int rate, uint32_t seed) const;

    // False, with `error` set, on bad data.
    static bool fromJson(const nlohmann::json& j, Synth& out, std::string& error);
};

}  // namespace wc
