/*
 * Checks what outside control does to running tweens: kill, complete, pause, restart and goto,
 * through a handle, a string id, an object id or a target. Tests let a tween get partway, apply
 * the control, then usually run on to show that nothing keeps moving or firing. The event log and
 * counters tell the ways of ending apart, since these differ in final value and in callbacks.
 * Destroyed targets and a run reset are covered as endings that stay silent.
 */
#include "tests/engine/tween/TweenTestKit.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace wc::test {
namespace {

// The four ways to end a tween by hand. They differ in whether the value jumps to its end and
// which callbacks run.
enum class Stop { Kill, KillCompleting, Complete, CompleteQuietly };

struct StopCase {
    Stop how;
    float value;
    bool completeFired;
    bool killFired;
};

class TweenStops : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStops, KillVersusComplete) {
    const StopCase& c = GetParam();
    Tween t = linear(1, 1).onComplete(note("complete")).onKill(note("kill"));
    run(0.5f);
    switch (c.how) {
    case Stop::Kill: t.kill(); break;
    case Stop::KillCompleting: t.kill(true); break;
    case Stop::Complete: t.complete(); break;
    case Stop::CompleteQuietly: t.complete(false); break;
    }
    // Long enough for the tween to have reached 1 by itself, so a kill that failed to stop it
    // would show in the value.
    run(0.5f);
    EXPECT_NEAR(value, c.value, 1e-3f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), c.completeFired ? 1 : 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), c.killFired ? 1 : 0);
    EXPECT_FALSE(t.isActive());
}

// A plain kill leaves the value at 0.5. Complete also fires the kill callback, because auto-kill
// removes the finished tween. The quiet form still jumps to 1 but fires neither callback.
INSTANTIATE_TEST_SUITE_P(Table, TweenStops,
                         ::testing::Values(StopCase{Stop::Kill, 0.5f, false, true},
                                           StopCase{Stop::KillCompleting, 1.f, true, true},
                                           StopCase{Stop::Complete, 1.f, true, true},
                                           StopCase{Stop::CompleteQuietly, 1.f, false, false}));

using TweenControl = TweenTest;

TEST_F(TweenControl, StringIdsReachEveryTweenWithTheId) {
    float other = 0;
    linear(1, 1).setId("EB_NC");
    Tweens::delayedCall(0.5f, note("late")).setId("EB_NC");
    Tweens::value(0.f, 1.f, 1.f, [&](const float& v) { other = v; }).setId("EB_C");
    run(0.25f);
    EXPECT_TRUE(Tweens::isTweening("EB_NC"));
    // The count of 2 is the float tween plus the delayed call, which takes an id like any other
    // tween.
    EXPECT_EQ(Tweens::kill("EB_NC"), 2);
    EXPECT_FALSE(Tweens::isTweening("EB_NC"));
    EXPECT_EQ(Tweens::complete("EB_C"), 1);
    EXPECT_FLOAT_EQ(other, 1.f);
    // Passes the 0.5 s at which the killed call would have fired.
    run(1);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(value, 0.25f, 1e-3f);
}

TEST_F(TweenControl, PausePlayRestartAndGotoById) {
    Tween t = linear(1, 1).setId("PointerTween").setLoops(-1, LoopType::Yoyo);
    run(0.25f);
    EXPECT_EQ(Tweens::pause("PointerTween"), 1);
    run(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);  // stays where it was paused
    Tweens::play("PointerTween");
    run(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // Restart writes the start value at once, so the check needs no frame in between.
    Tweens::restart("PointerTween");
    EXPECT_FLOAT_EQ(value, 0.f);  // back at the rest value
    // 1.5 s lies halfway through the second loop, which runs backwards, so the value is 0.5.
    Tweens::gotoTime("PointerTween", 1.5f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_FALSE(t.isPlaying());  // goto without play pauses
}

TEST_F(TweenControl, TargetsAndObjectIdsFindTheirTweens) {
    GameObject* go = GameObject::create("Button");
    Transform* tr = go->transform();
    TransformTweens::scale(tr, 2, 1);
    TransformTweens::moveX(tr, 3, 1);
    // The object as an id and its Transform as a target are separate keys. Completing by the
    // Transform reaches the two transform tweens and leaves this one for the kill below.
    linear(1, 1).setId(go);
    EXPECT_TRUE(Tweens::isTweening(tr));
    EXPECT_EQ(Tweens::complete(tr), 2);
    EXPECT_FLOAT_EQ(tr->localScale().y, 2.f);
    EXPECT_FLOAT_EQ(tr->position().x, 3.f);
    EXPECT_EQ(Tweens::kill(go), 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenControl, KillAllWithoutCompletingDropsEveryPendingStep) {
    Tweens::delayedCall(0.3f, note("call"));
    Sequence s = Tweens::sequence();
    s.appendInterval(0.2f).appendCallback(note("seq"));
    linear(1, 1).onComplete(note("tween"));
    run(0.1f);
    // Counts three: the delayed call, the sequence as one, and the float tween. None has fired yet
    // after 0.1 s.
    EXPECT_EQ(Tweens::killAll(), 3);
    run(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenControl, ADestroyedTargetDiesQuietly) {
    GameObject* go = GameObject::create("Block");
    Transform* tr = go->transform();
    int completes = 0, kills = 0, updates = 0;
    TransformTweens::move(tr, Vec3(5, 0, 0), 1)
        .onComplete([&] { ++completes; })
        .onKill([&] { ++kills; })
        .onUpdate([&] { ++updates; });
    float mine = 0;
    // This tween writes a local float and does not touch the object. Setting the target is what
    // ties its life to the object.
    Tweens::value(0.f, 1.f, 1.f, [&](const float& v) { mine = v; }).setTarget(go);
    run(0.25f);
    int before = updates;
    Engine::destroy(go);
    run(1);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completes, 0);
    // Unlike an explicit kill, losing the target does not run the kill callback.
    EXPECT_EQ(kills, 0);
    EXPECT_LT(mine, 0.5f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenControl, ADestroyedTargetInsideASequenceIsSkippedAndTheRestPlaysOn) {
    GameObject* go = GameObject::create("Star");
    Transform* tr = go->transform();
    Sequence s = Tweens::sequence();
    s.append(TransformTweens::moveX(tr, 1, 1)).join(linear(1, 1)).onComplete(note("done"));
    run(0.5f);
    // Destroyed immediately, so the target is already gone when complete runs, with no frame in
    // between. Complete must skip the dead move, bring the joined float to 1 and still fire the
    // sequence's callback.
    Engine::destroyImmediate(go);
    s.complete();
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenControl, ControlsOnADeadHandleDoNothing) {
    Tween t = linear(1, 0.1f);
    run(0.2f);
    EXPECT_FALSE(t.isActive());
    t.kill(true);
    t.complete();
    t.restart();
    t.gotoTime(0.5f);
    // Setters on a dead handle must still return something that can be chained.
    t.setDelay(1).setLoops(3);
    EXPECT_FLOAT_EQ(value, 1.f);
    Tween empty;
    empty.kill();
    EXPECT_FALSE(empty.isActive());
}

TEST_F(TweenControl, ACallbackMayKillItsOwnTween) {
    // Declared before it is assigned so that the callback can capture the variable by reference.
    // The callback first runs in a later step, when the handle is filled in.
    Tween t;
    t = linear(1, 1).onUpdate([&] {
        if (value > 0.5f) t.kill();
    });
    run(1);
    EXPECT_FALSE(t.isActive());
    // The kill happens on the first frame above 0.5, and one frame adds about 0.017, so the value
    // stays well below 0.6.
    EXPECT_LT(value, 0.6f);
}

TEST_F(TweenControl, AutoKillOffKeepsACompletedTweenForRestart) {
    Tween t = linear(1, 0.5f).setAutoKill(false);
    // Twice the duration: the finished tween has to stay alive and complete while it idles.
    run(1);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    t.restart();
    EXPECT_FLOAT_EQ(value, 0.f);
    run(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenControl, ARunResetKillsEverythingWithoutCallbacks) {
    Tweens::delayedCall(0.2f, note("call"));
    linear(1, 1).onKill(note("kill"));
    // The kill callback that Tween::kill would run must stay silent here, as must the pending
    // call.
    Engine::resetRun();
    EXPECT_EQ(Tweens::activeCount(), 0);
    run(1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace wc::test
