/*
 * Plays sounds by name through the static Audio interface, advances the engine frame by frame, and
 * reads back both the requests (played) and the mixed output (lastPeak, lastMix). Output moves on
 * only with step(), so a peak is read after stepping, while the request log fills at the call
 * itself. Frame counts are chosen around a step of about 1/60 s, a little before or after the
 * moment a sound starts, fades or ends.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace wc::test {
namespace {

TEST_F(AudioTest, PlayIsRecordedAndItsHandleLastsAsLongAsTheSound) {
    SoundHandle h = Audio::play("FSProgressFill", 0.5f);
    ASSERT_TRUE(h.valid());
    ASSERT_EQ(Audio::played().size(), 1u);
    const PlayedSound& p = Audio::played()[0];
    EXPECT_EQ(p.group, "FSProgressFill");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FLOAT_EQ(p.pitch, 1.f);
    EXPECT_EQ(p.placement, Placement::Unplaced);
    EXPECT_TRUE(h.isPlaying());
    step();
    EXPECT_GT(Audio::lastPeak(), 0.f);
    // 0.06 s of sound: gone in the fourth frame.
    EXPECT_EQ(framesUntilSilent(h), 3);
    EXPECT_EQ(Audio::playedCount("FSProgressFill"), 1);
}

TEST_F(AudioTest, PitchSetsTheLengthAndRandomPitchStaysInTheGroupsRange) {
    SoundHandle slow = Audio::play("Whale", 1, 1.f);
    SoundHandle fast = Audio::play("Whale", 1, 2.f);
    // Both sounds advance in the same frames, so the shorter is waited for first and the longer
    // one's remainder added. At double pitch Whale takes about 48 frames, at pitch 1 about 96.
    int f = framesUntilSilent(fast);
    int s = f + framesUntilSilent(slow);
    EXPECT_NEAR(s, 2 * f, 2);
    EXPECT_NEAR(s, 96, 2);
    // With no pitch given, each play draws its own; twenty draws test the range. The two Whale
    // plays are in the same log and have to be skipped.
    for (int i = 0; i < 20; ++i) Audio::play("Damage");
    for (auto& p : Audio::played()) {
        if (p.group != "Damage") continue;
        EXPECT_GE(p.pitch, 0.9f);
        EXPECT_LE(p.pitch, 1.1f);
    }
}

TEST_F(AudioTest, DelayedSoundWaitsSilently) {
    SoundHandle h = Audio::play("FSProgressFill", 1, {}, 0.5f);
    // 24 frames are about 0.4 s, still inside the 0.5 s delay, and a waiting sound already counts
    // as playing. Seven more make about 0.52 s, so it has started, and its 0.06 s leave fewer than
    // five frames.
    step(24);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_FLOAT_EQ(Audio::lastPeak(), 0.f);
    step(7);
    EXPECT_GT(Audio::lastPeak(), 0.f);
    EXPECT_LT(framesUntilSilent(h), 5);
}

TEST_F(AudioTest, HandleKnowsTheTransformItFollowsAndCanStop) {
    auto* hips = GameObject::create("Hips")->transform();
    auto* other = GameObject::create("Other")->transform();
    SoundHandle h = Audio::playFollowing("Panic", hips);
    SoundHandle at = Audio::playAt("Panic", {1, 2, 3});
    EXPECT_TRUE(h.isPlayingFrom(hips));
    EXPECT_FALSE(h.isPlayingFrom(other));
    EXPECT_FALSE(at.isPlayingFrom(hips));
    EXPECT_EQ(Audio::played()[1].placement, Placement::AtPoint);
    EXPECT_EQ(Audio::played()[1].position, Vec3(1, 2, 3));
    // A stop shows in the handle at once, with no step in between, and leaves the other sound of
    // the same group running.
    h.stop();
    EXPECT_FALSE(h.isPlaying());
    EXPECT_FALSE(h.isPlayingFrom(hips));
    EXPECT_TRUE(at.isPlaying());
    // A handle that was never given a sound accepts every call: it reports not playing, and fading
    // or stopping it does nothing.
    SoundHandle none;
    EXPECT_FALSE(none.isPlaying());
    none.fadeOut(1);
    none.stop();
}

TEST_F(AudioTest, FadeOutEndsTheSoundAfterItsSeconds) {
    SoundHandle h = Audio::play("Whale", 1, 1.f);
    step(36);  // into the sustained part
    float before = Audio::lastPeak();
    h.fadeOut(0.4f);
    // 18 frames are about 0.3 s of the 0.4 s fade: quieter but still playing. Seven more pass 0.4
    // s and the sound ends by itself.
    step(18);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_LT(Audio::lastPeak(), before);
    step(7);
    EXPECT_FALSE(h.isPlaying());
}

TEST_F(AudioTest, UnknownGroupWarnsOnceAndPlaysNothing) {
    SoundHandle h = Audio::play("NoSuchGroup");
    // The second request uses another entry point but the same name, so it adds no second warning.
    Audio::playAt("NoSuchGroup", {0, 0, 0});
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(countProblems("NoSuchGroup"), 1);
}

TEST_F(AudioTest, MixerMuteSilencesEffectsAndPlaylistMuteTheAmbience) {
    Audio::muteMixer();
    SoundHandle h = Audio::play("Whale", 1, 1.f);
    step(2);
    // Muting changes only what is heard: the sound is still logged and keeps playing.
    EXPECT_TRUE(h.isPlaying());
    EXPECT_EQ(Audio::playedCount("Whale"), 1);
    EXPECT_FLOAT_EQ(Audio::lastPeak(), 0.f);
    ASSERT_TRUE(Audio::switchPlaylist("AmbienceDesert"));
    step(60);
    EXPECT_GT(Audio::lastPeak(), 0.f);
    Audio::mutePlaylists();
    step(2);
    EXPECT_FLOAT_EQ(Audio::lastPeak(), 0.f);
    Audio::unmuteMixer();
    // The playlist is stopped before its mute is lifted, so the peak read below comes from effects
    // and not from the ambience.
    Audio::stopAllPlaylists();
    Audio::unmutePlaylists();
    Audio::play("Whale", 1, 1.f);
    step(2);
    EXPECT_GT(Audio::lastPeak(), 0.f);
}

TEST_F(AudioTest, PlaylistPlaysItsClipsInTurnUntilStopped) {
    ASSERT_TRUE(Audio::switchPlaylist("AmbienceForest"));
    EXPECT_EQ(Audio::currentPlaylist(), "AmbienceForest");
    EXPECT_EQ(Audio::currentPlaylistClip(), "ForestAir");
    step(366);  // past the 6 s first clip
    EXPECT_EQ(Audio::currentPlaylistClip(), "ForestBirds");
    // Switching to the playlist that is already on starts it over from its first clip. The clip
    // that was playing is replaced, not overlapped, hence a playing count of 1.
    ASSERT_TRUE(Audio::switchPlaylist("AmbienceForest"));
    EXPECT_EQ(Audio::currentPlaylistClip(), "ForestAir");
    EXPECT_EQ(Audio::playingCount(), 1);
    Audio::stopAllPlaylists();
    step();
    EXPECT_EQ(Audio::currentPlaylist(), "");
    EXPECT_EQ(Audio::playingCount(), 0);
    EXPECT_FALSE(Audio::switchPlaylist("NoSuchList"));
    EXPECT_EQ(countProblems("NoSuchList"), 1);
}

// The mix is interleaved stereo, left sample then right, so starting at 0 or 1 and moving by 2
// stays in one ear. An empty mix gives 0.
float channelPeak(int channel) {
    float p = 0;
    const auto& m = Audio::lastMix();
    for (size_t i = size_t(channel); i < m.size(); i += 2) p = std::max(p, std::abs(m[i]));
    return p;
}

TEST_F(AudioTest, PositionedSoundsFadeWithDistanceAndPanToTheirSide) {
    auto* ear = GameObject::create("Ear");
    ear->addComponent<AudioListener>();
    struct Case {
        Vec3 at;
        bool louderRight;
        bool silent;
    } cases[] = {{{8, 0, 0}, true, false}, {{-8, 0, 0}, false, false}, {{0, 0, 500}, false, true}};
    float nearPeak = 0;
    for (auto& k : cases) {
        SoundHandle h = Audio::playAt("Kill", k.at, 1, 1.f);
        step(3);
        if (k.silent) EXPECT_FLOAT_EQ(Audio::lastPeak(), 0.f);
        else EXPECT_EQ(channelPeak(1) > channelPeak(0), k.louderRight);
        if (!k.silent) nearPeak = Audio::lastPeak();
        // Without this stop the sound would run on into the next case and spoil its left and right
        // comparison.
        h.stop();
    }
    // An unplaced sound of a 2D group ignores where the listener is.
    Audio::play("FSProgressFill", 1, 1.f);
    step();
    EXPECT_FLOAT_EQ(channelPeak(0), channelPeak(1));
    // The left-hand case would pass its comparison even on two silent channels, as 0 > 0 is false.
    // This peak was kept from that case and shows it was heard.
    EXPECT_GT(nearPeak, 0.f);
}

TEST_F(AudioTest, ANewRunIsSilentAndUnmuted) {
    Audio::muteMixer();
    Audio::switchPlaylist("AmbienceSnow");
    Audio::play("Whale");
    // The reset has to clear all four kinds of state set up above: the mute, the playlist, the
    // running sounds and the request log.
    Engine::resetRun();
    EXPECT_FALSE(Audio::mixerMuted());
    EXPECT_EQ(Audio::currentPlaylist(), "");
    EXPECT_EQ(Audio::playingCount(), 0);
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioTest, MissingDeviceIsOneWarningThenSilenceAndTheDummyOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::openDevice());
    EXPECT_EQ(countProblems("audio: no sound output"), 1);
    // Playing does not depend on the device: the handle is valid and steps go on with no output
    // open.
    SoundHandle h = Audio::play("FSProgressFill");
    step(2);
    EXPECT_TRUE(h.valid());
    EXPECT_FALSE(Audio::deviceOpen());
    // SDL's dummy driver opens without sound hardware. The variable belongs to the process, so
    // this value also stays in force after the test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::openDevice());
    Audio::play("Whale");
    step(5);
    Audio::closeDevice();
    EXPECT_FALSE(Audio::deviceOpen());
}

}  // namespace
}  // namespace wc::test
