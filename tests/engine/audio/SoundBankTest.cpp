/*
 * Follows sound data from JSON to mixed output: a SoundBank loads groups and playlists, a Synth
 * renders a variation to a float wave, toSamples stores it as 16-bit values and a Mixer plays
 * those. The shipped content is checked through the bank that Audio already holds, while the other
 * tests build their own banks, synths and mixer. Rendering must be repeatable for the same rate
 * and seed, since samples made ahead are compared exactly with samples made on demand.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace wc::test {
namespace {

// Every group and playlist the game plays by name.
const char* kGameGroups[] = {
    "Kill", "Damage", "DamageBee", "Panic", "Gorilla1", "Elephant1", "Whale", "Bee", "GorillaHitGround",
    "WhaleMoveSound", "fs162_med_gal", "AnimalLevelUp", "CageOpen", "IslandAnimalsCageOpen", "ExplosionLarge",
    "WoodBreak", "RockDebris", "Bridge", "Firecracker", "MoneyCollect", "FSAnimalUnlock", "FSProgressFill", "FSGotPrice",
};

TEST_F(AudioTest, EveryGroupTheGamePlaysExistsAndIsAudible) {
    for (const char* name : kGameGroups) {
        const SoundGroup* g = Audio::bank().group(name);
        ASSERT_TRUE(g) << name;
        for (size_t i = 0; i < g->variations.size(); ++i) {
            auto s = Audio::bank().samples(*g, int(i), Mixer::kRate);
            float peak = 0;
            // The raw wave is tested for NaN and infinity because toSamples turns a NaN into 0,
            // which would hide it in the stored samples used for the peak.
            for (float x : g->variations[i].render(Mixer::kRate, 1)) ASSERT_TRUE(std::isfinite(x)) << name;
            for (int16_t x : *s) peak = std::max(peak, std::abs(float(x) * kSampleScale));
            EXPECT_GT(peak, 0.05f) << name << " variation " << i;
            EXPECT_LE(peak, 0.9f + 1e-5f) << name;
        }
    }
    EXPECT_FALSE(Audio::bank().playlistNames().empty());
    // A playlist names its clips as groups, so each one must be found in the same bank.
    for (auto& p : Audio::bank().playlistNames())
        for (auto& clip : Audio::bank().playlist(p)->clips) EXPECT_TRUE(Audio::hasGroup(clip)) << p;
    EXPECT_TRUE(problems().empty());
}

TEST_F(AudioTest, SamplesMadeAheadAreTheSamplesMadeOnFirstPlay) {
    SoundBank ahead, plain;
    ASSERT_TRUE(ahead.loadFile(contentDir() + "/sounds.json"));
    ASSERT_TRUE(plain.loadFile(contentDir() + "/sounds.json"));
    ahead.renderAhead(Mixer::kRate);
    // Some asked for at once (made by the caller), the rest once the worker had a moment.
    const std::vector<std::vector<const char*>> passes = {{"Kill", "ForestAir"}, {"Damage", "CityHum", "DesertWind"}};
    for (auto& names : passes) {
        for (const char* name : names) {
            const SoundGroup* g = ahead.group(name);
            ASSERT_TRUE(g) << name;
            // Whether the worker or this call made the samples, they must be equal to the last
            // bit. Each bank is asked with its own group, not with the other's.
            EXPECT_EQ(*ahead.samples(*g, 0, Mixer::kRate), *plain.samples(*plain.group(name), 0, Mixer::kRate)) << name;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(ahead.loadFile(contentDir() + "/sounds.json"));  // stops the worker
}

TEST_F(AudioTest, BadSoundDataIsOneErrorAndAnEmptyBank) {
    // One broken rule per text, in order: root not an object, no variations, pitch range reversed,
    // unknown wave, zero duration, nothing to sound, zero repeats, minimum distance above the
    // maximum, and a playlist clip that is no group.
    const char* bad[] = {
        R"([])",
        R"({"groups": {"A": {"variations": []}}})",
        R"({"groups": {"A": {"pitch": [1.2, 0.8], "variations": [{"tones": [{"freq": 200}]}]}}})",
        R"({"groups": {"A": {"variations": [{"tones": [{"wave": "organ", "freq": 200}]}]}}})",
        R"({"groups": {"A": {"variations": [{"duration": 0}]}}})",
        R"({"groups": {"A": {"variations": [{"duration": 0.2}]}}})",
        R"({"groups": {"A": {"variations": [{"noise": {"gain": 1}, "repeat": {"count": 0}}]}}})",
        R"({"groups": {"A": {"minDistance": 5, "maxDistance": 2, "variations": [{"noise": {"gain": 1}}]}}})",
        R"({"groups": {"A": {"variations": [{"noise": {"gain": 1}}]}}, "playlists": {"P": {"clips": ["B"]}}})",
    };
    for (const char* text : bad) {
        SoundBank b;
        // Problems pile up over the loop, so each text is measured against the count just before
        // it.
        size_t before = problems().size();
        EXPECT_FALSE(b.load(nlohmann::json::parse(text), "test")) << text;
        EXPECT_EQ(problems().size(), before + 1) << text;
        // Nothing is kept from a failed load: in the last text group A is valid by itself, yet the
        // bank stays empty.
        EXPECT_TRUE(b.groupNames().empty());
    }
}

TEST_F(AudioTest, SynthPulsesSetTheLengthAndNoiseIsRepeatable) {
    Synth s;
    std::string err;
    ASSERT_TRUE(Synth::fromJson(nlohmann::json::parse(R"({"duration": 0.1, "noise": {"gain": 1, "lowpass": 800},
        "tones": [{"wave": "triangle", "freq": 300, "to": 150}], "repeat": {"count": 3, "interval": 0.25, "semitones": 12}})"),
                                s, err))
        << err;
    // The last of three pulses starts at 2 * 0.25 = 0.5 s and lasts 0.1 s, giving 0.6 s, or 600
    // samples at a rate of 1000. Sample 150 lies at 0.15 s, between the first pulse's end at 0.1
    // and the second's start at 0.25.
    EXPECT_FLOAT_EQ(s.length(), 0.6f);
    // The second argument seeds the noise: equal seeds give equal waves, another seed a different
    // one.
    auto a = s.render(1000, 7), b = s.render(1000, 7), c = s.render(1000, 8);
    EXPECT_EQ(a.size(), 600u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Silence between the pulses.
    EXPECT_FLOAT_EQ(a[150], 0.f);
}

TEST_F(AudioTest, StoredSamplesAreTheRenderedWaveToHalfAStepAndMixAsIt) {
    Synth s;
    std::string err;
    ASSERT_TRUE(Synth::fromJson(nlohmann::json::parse(R"({"duration": 0.05, "noise": {"gain": 0.5},
        "tones": [{"wave": "saw", "freq": 440}]})"), s, err))
        << err;
    const std::vector<float> wave = s.render(Mixer::kRate, 3);
    Samples stored = toSamples(wave);
    ASSERT_EQ(stored->size(), wave.size());
    // Rounding to the nearest stored value is off by at most half a step.
    for (size_t i = 0; i < wave.size(); ++i) ASSERT_NEAR(float((*stored)[i]) * kSampleScale, wave[i], 0.5f * kSampleScale) << i;
    // Past full scale clips; a broken value is silence.
    Samples edge = toSamples({2.f, -2.f, std::nanf("")});
    // The negative end is -32767, not the type's -32768, so both directions clip at the same size.
    EXPECT_EQ(*edge, (std::vector<int16_t>{32767, -32767, 0}));

    // Mixed at pitch 1 the voice is the wave times its gain, in both ears.
    Mixer mixer;
    Voice v;
    v.samples = stored;
    v.volume = 0.5f;
    mixer.start(v);
    std::vector<float> out;
    // 0.02 s is less than the 0.05 s wave, so the voice does not run out and wave[f] stays in
    // range below.
    mixer.mix(0.02f, ListenerPose{}, false, false, out);
    // Two floats per frame; 0.019 rather than 0.02 leaves room for rounding in the number of
    // frames.
    ASSERT_GT(out.size(), size_t(0.019 * Mixer::kRate) * 2);
    for (size_t f = 0; f < out.size() / 2; ++f) {
        ASSERT_NEAR(out[2 * f], wave[f] * 0.5f, kSampleScale) << f;
        ASSERT_EQ(out[2 * f], out[2 * f + 1]);
    }
}

}  // namespace
}  // namespace wc::test
