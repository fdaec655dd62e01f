/*
 * Turns a short description of tones, noise, envelope and repeats into a mono wave. fromJson()
 * fills and checks a Synth, and render() counts on those checks, for instance when it divides by a
 * tone's frequency. render() adds the repeats into one buffer, each sample shaped by envelope(),
 * and scales the whole down at the end if it is too loud. The same Synth, rate and seed give the
 * same wave.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonRead.h"

namespace wc {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// sin(2 pi f) for f in [0, 1): a seventh-order series per quarter wave, under
// 2e-4 off, and many times cheaper than the library sine for long ambience loops.
float fastSine(float f) {
    // For example f = 0.6 folds to x = 0.1 and t = 0.4; the series gives 0.588, and the second
    // half wave turns it into -0.588.
    float x = f < 0.5f ? f : f - 0.5f;  // first half wave, sign below
    float q = x < 0.25f ? x : 0.5f - x;  // mirrored into the first quarter
    float t = q * 4.f, t2 = t * t;
    float y = t * (1.5707963f + t2 * (-0.6459641f + t2 * (0.0796926f - t2 * 0.0046817f)));
    return f < 0.5f ? y : -y;
}

float oscillator(Wave w, double phase) {
    // Subtracting the floor keeps the fraction from 0 up to 1. Rounding to float can give exactly
    // 1, which each wave form below still takes within its range.
    float f = float(phase - std::floor(phase));
    switch (w) {
        case Wave::Sine: return fastSine(f);
        case Wave::Square: return f < 0.5f ? 1.f : -1.f;
        case Wave::Saw: return 2 * f - 1;
        case Wave::Triangle: return f < 0.5f ? 4 * f - 1 : 3 - 4 * f;
    }
    return 0;
}

float envelope(const Synth& s, float t) {
    if (t < 0 || t >= s.duration) return 0;
    float releaseAt = std::max(0.f, s.duration - s.release);
    float level;
    // With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is halfway down the decay: 1
    // - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < s.attack) level = t / s.attack;
    else if (t < s.attack + s.decay) level = 1 - (1 - s.sustain) * (t - s.attack) / s.decay;
    else level = s.sustain;
    if (t > releaseAt && s.release > 0) {
        // Release from wherever the curve is, so a short pulse still ends at zero.
        level *= 1 - (t - releaseAt) / s.release;
    }
    return std::max(0.f, level);
}
}  // namespace

std::vector<float> Synth::render(int rate, uint32_t seed) const {
    size_t n = size_t(std::ceil(length() * float(rate)));
    std::vector<float> out(n, 0.f);
    // The shift and xor steps below would turn a zero state into zero for ever, so a zero seed is
    // replaced.
    uint32_t noise = seed ? seed : 0x9e3779b9u;
    float lp = 0;
    // The share of the gap to the new noise value that the filter closes per sample: about 0.13
    // for 1000 Hz at 44100. Without a cutoff it is 1 and the noise passes unchanged.
    const float lpAlpha = noiseLowpass > 0 ? float(1 - std::exp(-kTwoPi * noiseLowpass / rate)) : 1.f;
    for (int p = 0; p < repeatCount; ++p) {
        size_t start = size_t(double(p) * repeatInterval * rate);
        // Each repeat is shifted by the same interval from the one before: with 6 semitones the
        // third plays at 2^(12/12), twice the frequency.
        double step = std::pow(2.0, double(p) * repeatSemitones / 12.0);
        // Each tone's frequency per sample: a sweep is a fixed ratio from one sample to the next.
        std::vector<double> phase(tones.size(), 0.0), freq(tones.size()), ratio(tones.size(), 1.0);
        for (size_t k = 0; k < tones.size(); ++k) {
            freq[k] = tones[k].freq * step / rate;
            // From 400 to 800 over one second at 44100 the ratio is 2^(1/44100), which doubles the
            // frequency after 44100 samples. It uses the unshifted ends, so a shifted repeat
            // sweeps over the same interval.
            if (tones[k].to > 0) ratio[k] = std::pow(double(tones[k].to) / tones[k].freq, 1.0 / (double(duration) * rate));
        }
        // Samples are added to the buffer, so a repeat that starts before the last one has ended
        // overlaps it.
        for (size_t i = start; i < n; ++i) {
            float t = float(double(i - start) / rate);
            if (t >= duration) break;
            float env = envelope(*this, t);
            float v = 0;
            for (size_t k = 0; k < tones.size(); ++k) {
                // Adding up the phase keeps the wave unbroken while a sweep changes its frequency.
                phase[k] += freq[k];
                freq[k] *= ratio[k];
                v += tones[k].gain * oscillator(tones[k].wave, phase[k]);
            }
            if (noiseGain > 0) {
                // The noise state and the filter's value run on from one repeat to the next, so
                // repeats do not share one noise pattern.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                float white = float(noise) / 2147483648.f - 1.f;
                lp += lpAlpha * (white - lp);
                v += noiseGain * lp;
            }
            out[i] += v * env;
        }
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // A peak of 1.8 halves the whole wave; anything at or below 0.9 keeps its level, so quiet
    // descriptions stay quiet.
    if (peak > 0.9f)
        for (float& v : out) v *= 0.9f / peak;
    return out;
}

// Tones are appended and fields written as they are read, so `s` should come in fresh, and after a
// false return it may be half filled.
bool Synth::fromJson(const nlohmann::json& j, Synth& s, std::string& err) {
    if (!j.is_object()) {
        err = "a variation must be an object";
        return false;
    }
    if (!readMember(j, "duration", s.duration, err)) return false;
    if (j.contains("tones")) {
        if (!j["tones"].is_array()) {
            err = "\"tones\" must be a list";
            return false;
        }
        for (auto& tj : j["tones"]) {
            SynthTone t;
            std::string wave = "sine";
            if (!readMember(tj, "wave", wave, err) || !readMember(tj, "freq", t.freq, err) ||
                !readMember(tj, "to", t.to, err) || !readMember(tj, "gain", t.gain, err))
                return false;
            static const std::pair<const char*, Wave> waves[] = {
                {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}};
            auto it = std::find_if(std::begin(waves), std::end(waves), [&](auto& w) { return wave == w.first; });
            if (it == std::end(waves)) {
                err = "unknown wave \"" + wave + "\"";
                return false;
            }
            t.wave = it->second;
            // A `to` of 0 is allowed and means no sweep.
            if (t.freq <= 0 || t.to < 0) {
                err = "tone frequencies must be above 0";
                return false;
            }
            s.tones.push_back(t);
        }
    }
    // A missing section reads as an empty object. The references below may bind to it, so it must
    // be a named object that outlives them.
    const nlohmann::json empty = nlohmann::json::object();
    const auto& nj = j.contains("noise") ? j["noise"] : empty;
    const auto& ej = j.contains("envelope") ? j["envelope"] : empty;
    const auto& rj = j.contains("repeat") ? j["repeat"] : empty;
    if (!readMember(nj, "gain", s.noiseGain, err) || !readMember(nj, "lowpass", s.noiseLowpass, err) ||
        !readMember(ej, "attack", s.attack, err) || !readMember(ej, "decay", s.decay, err) ||
        !readMember(ej, "sustain", s.sustain, err) || !readMember(ej, "release", s.release, err) ||
        !readMember(rj, "count", s.repeatCount, err) || !readMember(rj, "interval", s.repeatInterval, err) ||
        !readMember(rj, "semitones", s.repeatSemitones, err))
        return false;
    if (s.duration <= 0 || s.duration > 30) {
        err = "\"duration\" must be above 0 and at most 30 seconds";
        return false;
    }
    if (s.tones.empty() && s.noiseGain <= 0) {
        err = "a variation needs tones or noise";
        return false;
    }
    if (s.repeatCount < 1 || s.repeatCount > 64 || s.repeatInterval < 0) {
        err = "\"repeat\" needs a count of 1 to 64 and an interval of 0 or more";
        return false;
    }
    // The shortest attack and decay are 0.1 ms, about 4 samples at 44100 Hz; out of range envelope
    // values are pulled in here rather than refused.
    s.attack = std::max(1e-4f, s.attack);
    s.decay = std::max(1e-4f, s.decay);
    s.sustain = std::clamp(s.sustain, 0.f, 1.f);
    s.release = std::max(0.f, s.release);
    return true;
}

}  // namespace wc
