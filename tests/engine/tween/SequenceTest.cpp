/*
 * Checks how a sequence lays its steps on a time line and plays them through loops, yoyo, restart
 * and completion. Most steps move a, b or c evenly from 0 to 1, so a value read after run() tells
 * how far its step has come. Callbacks note their name and time in events, which gives both order
 * and moment. Once a tween is added to a sequence, it is controlled through that sequence.
 */
#include "tests/engine/tween/TweenTestKit.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace wc::test {
namespace {

class SequenceTimeline : public TweenTest {
protected:
    // Notes with the frame time they fired at, rounded to 1/100 s.
    TweenCallback at(const std::string& what) {
        // The text is copied into the callback, which fires long after this call has returned. A
        // note made at 0.25 s reads "cb0@25".
        return [this, what] { events.push_back(what + "@" + std::to_string(int(Time::time() * 100.f + 0.5f))); };
    }
    float a = 0, b = 0, c = 0;
    // The tween writes through a reference to v, so v must outlive it; the fixture's own members
    // do.
    Tween tweenOf(float& v, float duration) {
        return Tweens::value(0.f, 1.f, duration, [&v](const float& x) { v = x; }).setEase(Ease::Linear);
    }
};

TEST_F(SequenceTimeline, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Sequence s = Tweens::sequence();
    s.append(tweenOf(a, 1).onComplete(at("a")))  // 0..1
        .appendCallback(at("cb1"))                // 1
        .appendInterval(0.5f)                     // 1..1.5
        .append(tweenOf(b, 0.5f).onStart(at("b")))  // 1.5..2
        .join(tweenOf(c, 0.25f).onStart(at("c")))   // 1.5..1.75
        .insertCallback(0.25f, at("cb0"));
    s.onComplete(at("seq"));
    // The steps add up to 1 + 0.5 + 0.5 = 2. The joined tween and the inserted callback lie inside
    // that span and add nothing.
    EXPECT_FLOAT_EQ(s.duration(), 2.f);
    run(1.25f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.f);
    run(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(c, 1.f, 1e-3f);
    run(0.25f);
    // Time decides the order, not the order of the calls: "cb0" was added last and fires first. At
    // 1 s the finished tween reports before the callback appended after it.
    EXPECT_EQ(events, (std::vector<std::string>{"cb0@25", "a@100", "cb1@100", "b@150", "c@150", "seq@200"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTimeline, PrependMovesEverythingLater) {
    Sequence s = Tweens::sequence();
    s.append(tweenOf(a, 1)).prepend(tweenOf(b, 0.5f)).prependInterval(0.25f);
    // Each prepend pushes what is there to the right. The pause ends up at 0..0.25, b at
    // 0.25..0.75 and a at 0.75..1.75.
    EXPECT_FLOAT_EQ(s.duration(), 1.75f);
    run(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(a, 0.f);
    run(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(SequenceTimeline, AStepTakesItsStartValueWhenItBegins) {
    GameObject* go = GameObject::create("Mover");
    Transform* t = go->transform();
    Sequence s = Tweens::sequence();
    s.append(TransformTweens::moveX(t, 1, 1).setEase(Ease::Linear));
    s.append(TransformTweens::moveX(t, 3, 1).setEase(Ease::Linear));
    run(1.5f);
    // Halfway through the second step, 1 + (3 - 1) / 2 = 2. A start value of 0 would give 1.5.
    EXPECT_NEAR(t->position().x, 2.f, 1e-3f);  // from 1, not from 0 where it stood when built
}

TEST_F(SequenceTimeline, NestedLoopsInsideALoopingSequence) {
    int cycles = 0, pulses = 0;
    Sequence s = Tweens::sequence();
    s.append(tweenOf(a, 0.5f).setLoops(4, LoopType::Yoyo).onComplete([&] { ++pulses; })).appendInterval(0.5f);
    s.setLoops(3, LoopType::Restart).onStepComplete([&] { ++cycles; });
    // Four swings of 0.5 s and the pause of 0.5 s make 2.5 s for one cycle; the sequence's own
    // three loops are not included.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    run(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);  // coming back down in the second swing
    run(1.75f);                   // end of the first cycle
    EXPECT_EQ(cycles, 1);
    EXPECT_NEAR(a, 0.f, 1e-4f);
    run(0.25f);  // second cycle restarted from its beginning
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    // This brings the total to 7.75 s, past the end of three cycles at 7.5 s.
    run(5.f);
    EXPECT_EQ(cycles, 3);
    // The inner onComplete fires after all four swings, so once per cycle and not once per swing.
    EXPECT_EQ(pulses, 3);
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTimeline, YoyoSequencePlaysBackAndCallbacksFireBothWays) {
    Sequence s = Tweens::sequence();
    s.append(tweenOf(a, 1)).insertCallback(0.5f, at("mid"));
    s.setLoops(2, LoopType::Yoyo);
    run(1.25f);
    // A quarter of a second into the way back, so 1 - 0.25 = 0.75.
    EXPECT_NEAR(a, 0.75f, 1e-3f);
    run(0.75f);
    EXPECT_FLOAT_EQ(a, 0.f);
    // The callback lies at 0.5 s of the sequence; on the way back that point is passed at 2 - 0.5
    // = 1.5 s.
    EXPECT_EQ(events, (std::vector<std::string>{"mid@50", "mid@150"}));
}

TEST_F(SequenceTimeline, EndlessYoyoSequenceOfAPauseAndAPulse) {
    // A 1 s pause, then a pulse out and back (0.5 s each way); the whole plays back and forth.
    Sequence s = Tweens::sequence();
    s.appendInterval(1).append(tweenOf(a, 0.5f).setEase(Ease::InOutQuad).setLoops(2, LoopType::Yoyo));
    s.setLoops(-1, LoopType::Yoyo);
    run(1.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    run(0.75f);  // 2 s: end of the first pass
    EXPECT_NEAR(a, 0.f, 1e-3f);
    run(0.25f);  // coming back through the pulse
    // At 2.25 s the way back stands at 1.75 s of the sequence, which is halfway down the pulse's
    // second swing.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    run(1.75f);  // 4 s: back at the start, then out again
    EXPECT_NEAR(a, 0.f, 1e-3f);
    run(1.5f);
    // At 5.5 s the third pass is 1.5 s in: the pause is over and the pulse is at its peak.
    EXPECT_NEAR(a, 1.f, 1e-3f);
    EXPECT_TRUE(s.isPlaying());
    s.setSpeedBased();
    EXPECT_EQ(countProblems("cannot be speed-based"), 1);
}

TEST_F(SequenceTimeline, CompletingASequenceLeavesYoyoStepsAtTheirStart) {
    Sequence s = Tweens::sequence();
    // The lambda copies the pointer, because the loop variable is gone when the tween runs.
    for (float* v : {&a, &b})
        s.insert(0, Tweens::value(0.f, 0.2f, 0.3f, [v](const float& x) { *v = x; })
                        .setDelay(v == &a ? 0 : 0.1f)
                        .setLoops(2, LoopType::Yoyo));
    run(0.2f);
    EXPECT_GT(a, 0.f);
    // At 0.2 s both tweens are still in their first swing. Completing must count the second swing
    // too, which ends at the start value 0 and not at 0.2.
    s.complete();
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FLOAT_EQ(b, 0.f);
}

TEST_F(SequenceTimeline, RestartAndLoopRewindShowStartValuesAgain) {
    Sequence s = Tweens::sequence();
    // Without setAutoKill(false) the finished sequence would be gone and could not be restarted.
    s.append(tweenOf(a, 1)).appendCallback(at("end")).setAutoKill(false);
    run(1.f);
    EXPECT_FLOAT_EQ(a, 1.f);
    s.restart();
    // No time has passed since restart(), so the start value is written by the call itself.
    EXPECT_FLOAT_EQ(a, 0.f);
    run(1.f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SequenceTimeline, ANestedTweenIsControlledOnlyThroughItsSequence) {
    Tween inner = tweenOf(a, 1).setId("inner");
    Sequence s = Tweens::sequence();
    s.append(inner);
    EXPECT_TRUE(inner.isNested());
    // A kill by id passes over nested tweens, so it finds none. Killing the handle directly is
    // refused as well, with a logged problem.
    EXPECT_EQ(Tweens::kill("inner"), 0);
    inner.kill();
    EXPECT_EQ(countProblems("through its sequence"), 1);
    s.kill();
    EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTimeline, AStartedOrNestedTweenCannotBeAddedTwice) {
    Tween t = tweenOf(a, 1);
    // A short run is enough to start the tween, and from then on a sequence no longer takes it.
    run(0.1f);
    Sequence s = Tweens::sequence();
    s.append(t);
    EXPECT_EQ(countProblems("already started"), 1);
    Tween u = tweenOf(b, 1);
    s.append(u);
    Tweens::sequence().append(u);
    EXPECT_EQ(countProblems("already in a sequence"), 1);
}

}  // namespace
}  // namespace wc::test
