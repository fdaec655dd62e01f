// The mixer's cost per voice: one frame (1/60 s) of N looping voices at mixed pitches
// and gains, against mixing the same voices one sample at a time (the plain reference,
// timed in the same run). Also the ambience synthesis that a level's first frame pays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

using namespace wc;

constexpr float kFrame = 1.f / 60.f;

Samples tone(size_t n, float freq) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = 0.5f * std::sin(6.2831853f * freq * float(i) / Mixer::kRate);
    return toSamples(s);
}

Voice voice(int i, const Samples& s) {
    Voice v;
    v.samples = s;
    v.loop = true;
    v.volume = 0.2f;
    // Every other voice plays at its own pitch, as effects do; the rest at 1, as ambience.
    v.pitch = i % 2 ? 0.9f + 0.02f * float(i % 10) : 1.f;
    v.pos = double(i * 37);
    return v;
}

// The reference: each voice one sample at a time, as a simple mixer does.
void mixBySample(std::vector<Voice>& voices, size_t frames, std::vector<float>& out) {
    out.assign(frames * 2, 0.f);
    for (Voice& v : voices) {
        const std::vector<int16_t>& s = *v.samples;
        const double n = double(s.size());
        for (size_t f = 0; f < frames; ++f) {
            if (v.pos >= n) v.pos = std::fmod(v.pos, n);
            size_t i = size_t(v.pos);
            float frac = float(v.pos - double(i));
            float a = float(s[i]) * kSampleScale, b = float(i + 1 < s.size() ? s[i + 1] : s[0]) * kSampleScale;
            float x = (a + (b - a) * frac) * v.fade;
            out[2 * f] += x * v.volume;
            out[2 * f + 1] += x * v.volume;
            v.pos += v.pitch;
        }
    }
    for (float& x : out) x = std::clamp(x, -1.f, 1.f);
}

void BM_MixerPerVoice(benchmark::State& state) {
    const int voices = int(state.range(0));
    Samples s = tone(Mixer::kRate * 2, 220.f);
    Mixer mixer;
    std::vector<Voice> plain;
    for (int i = 0; i < voices; ++i) {
        mixer.start(voice(i, s));
        plain.push_back(voice(i, s));
    }
    ListenerPose listener;
    std::vector<float> out, plainOut;
    using Clock = std::chrono::steady_clock;
    double mixSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        mixer.mix(kFrame, listener, false, false, out);
        auto t1 = Clock::now();
        mixBySample(plain, out.size() / 2, plainOut);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(plainOut.data());
        double m = std::chrono::duration<double>(t1 - t0).count();
        mixSeconds += m;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(m);
    }
    double n = double(state.iterations()) * voices;
    state.counters["us_per_voice"] = mixSeconds / n * 1e6;
    state.counters["by_sample_us_per_voice"] = plainSeconds / n * 1e6;
    state.counters["ratio_to_by_sample"] = plainSeconds > 0 ? mixSeconds / plainSeconds : 0;
    // Goal: blocks cheaper than sample by sample (ratio below 1).
    state.counters["goal_ratio_below"] = 1;
}
BENCHMARK(BM_MixerPerVoice)->Arg(1)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One 6 s ambience loop rendered from its description (a tone and low-passed noise), as
// the first frame of a level pays it. Goal: under 8 ms, half a 60 fps frame.
void BM_AmbienceSynthesis(benchmark::State& state) {
    Synth s;
    s.duration = 6;
    s.tones.push_back({Wave::Sine, 180, 140, 0.3f});
    s.noiseGain = 0.35f;
    s.noiseLowpass = 600;
    for (auto _ : state) benchmark::DoNotOptimize(s.render(Mixer::kRate, 7).data());
    state.counters["goal_ms"] = 8;
}
BENCHMARK(BM_AmbienceSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
