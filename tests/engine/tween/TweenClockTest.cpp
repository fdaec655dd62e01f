/*
 * Checks how tweens spend time: duration, delay, time scale, speed and the frame in which they
 * first move. Tests make a tween on the fixture's float or on a local variable, step whole frames
 * of 1/60 s, and compare the value with what the elapsed time should give. Callbacks append to the
 * event log, which shows both whether and in which order they ran.
 */
#include "tests/engine/tween/TweenTestKit.h"

namespace wc::test {
namespace {

using TweenClock = TweenTest;

TEST_F(TweenClock, RunsForItsDurationAndCompletesOnce) {
    int completed = 0;
    Tween t = linear(1, 1).onComplete([&] { ++completed; });
    run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(t.isPlaying());
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());  // auto-killed
    // Runs on past the end to show that the finished tween does not fire its callback again.
    run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenClock, DelayWaitsBeforeStartAndStartValueIsReadThen) {
    Tween t = linear(1, 1).setDelay(0.5f).onStart(note("start"));
    run(0.25f);
    value = 0.5f;  // changed during the delay: the tween starts from here
    run(0.2f);
    EXPECT_TRUE(events.empty());
    // The three runs add up to 60 frames, or 1 s: 0.5 s of delay and 0.5 s of play. Halfway from
    // the changed start of 0.5 to 1 is 0.75, and elapsed leaves the delay out.
    run(0.55f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-3f);
}

// One row: the time scale, whether the tween ignores it, and the value of a one-second linear
// tween after half a second of real frames.
struct ClockCase {
    float timeScale;
    bool realTime;
    float expectedAfterHalfSecond;
};

class TweenClocks : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClocks, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    const ClockCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    linear(1, 1).setIgnoreTimeScale(c.realTime);
    run(0.5f);
    EXPECT_NEAR(value, c.expectedAfterHalfSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenClocks,
                         ::testing::Values(ClockCase{1.f, false, 0.5f}, ClockCase{0.5f, false, 0.25f},
                                           ClockCase{0.f, false, 0.f}, ClockCase{0.5f, true, 0.5f},
                                           ClockCase{0.f, true, 0.5f}));

TEST_F(TweenClock, DelayedCallsRunOnRealTimeUnlessAsked) {
    // Game time stands still, so just the real-time call can come due, between 0.35 s and 0.45 s.
    Time::setTimeScale(0);
    Tweens::delayedCall(0.4f, note("real"));
    Tweens::delayedCall(0.4f, note("game"), false);
    run(0.35f);
    EXPECT_TRUE(events.empty());
    run(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"real"});
    Time::setTimeScale(0.5f);
    // At half speed 0.75 s of frames adds 0.375 s of game time, still short of 0.4. The next 0.1 s
    // brings it to 0.425 and the call fires.
    run(0.75f);
    EXPECT_EQ(events, std::vector<std::string>{"real"});
    run(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenClock, UpdatesInTheTweenPhaseOfTheFrameItWasMadeIn) {
    // Made before the frame: the first frame already moves it by one delta.
    linear(1, 1);
    step(1);
    EXPECT_NEAR(value, 1.f / 60.f, 1e-5f);
}

TEST_F(TweenClock, TweenMadeByACallbackStartsOnTheNextFrame) {
    float second = 0;
    // The call comes due on the 30th frame. The tween it creates must not advance in that same
    // frame, or second would already be above zero.
    Tweens::delayedCall(0.5f, [&] { Tweens::value(0.f, 1.f, 1.f, [&](const float& v) { second = v; }).setEase(Ease::Linear); });
    run(0.5f);
    EXPECT_FLOAT_EQ(second, 0.f);
    step(1);
    EXPECT_NEAR(second, 1.f / 60.f, 1e-5f);
}

TEST_F(TweenClock, SpeedBasedDurationComesFromTheDistance) {
    value = 0;
    // Distance 10 at speed 5 gives 2 s. The duration is read after the tween has run, once its
    // start value and so its distance are known.
    Tween t = linear(10, 5).setSpeedBased();
    run(1);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    EXPECT_NEAR(t.duration(), 2.f, 1e-5f);
    run(1);
    EXPECT_FLOAT_EQ(value, 10.f);
}

TEST_F(TweenClock, IntAndColorValuesInterpolate) {
    int n = 0;
    Color c = Color::black();
    Tweens::value(0, 10, 1.f, [&](const int& v) { n = v; }).setEase(Ease::Linear);
    // Alpha is interpolated like the other channels: from opaque black to a target alpha of 0 it
    // passes 0.5 at half time.
    Tweens::to([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0, 0, 0), 1.f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_EQ(n, 5);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
}

TEST_F(TweenClock, CapacityIsASettingThatCanBeOutgrown) {
    Tweens::setCapacity(200, 150);
    EXPECT_EQ(Tweens::tweenCapacity(), 200);
    EXPECT_EQ(Tweens::sequenceCapacity(), 150);
    std::vector<float> values(500, 0.f);
    // Creates 500 tweens against a capacity of 200, so the storage has to grow without losing one.
    // Each setter holds a reference to its element, so the vector must not be resized while they
    // run.
    for (auto& v : values) Tweens::value(0.f, 1.f, 0.5f, [&v](const float& x) { v = x; });
    EXPECT_EQ(Tweens::activeCount(), 500);
    run(0.5f);
    for (float v : values) EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

}  // namespace
}  // namespace wc::test
