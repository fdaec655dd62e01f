/*
 * Runs coroutines on components and checks at which frame, and at which point in the frame, they
 * resume. A started routine runs at once up to its first wait, then the scheduler resumes it as
 * frames are stepped. Trace notes each point passed with its frame number, while Alive counts
 * coroutine frames to show that finished, stopped or refused routines are freed. Routines belong
 * to their component and end when its object is deactivated or destroyed.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace wc::test {
namespace {

// Notes "<tag>@<frame>" each time the routine passes a point.
struct Trace {
    std::vector<std::string> lines;
    int alive = 0;  // routine frames not yet destroyed
    void at(const std::string& tag) { lines.push_back(tag + "@" + std::to_string(Time::frameCount())); }
};

// Counts live coroutine frames, to see that stopped routines are freed.
struct Alive {
    Trace* t;
    explicit Alive(Trace* tr) : t(tr) { ++t->alive; }
    // Runs both when the routine finishes and when its coroutine frame is destroyed at a wait.
    ~Alive() { --t->alive; }
};

Routine frames(Trace* t, int n) {
    // A local of the coroutine, so it lives in the coroutine frame and goes when that frame does.
    Alive a(t);
    for (int i = 0; i < n; ++i) {
        co_await wait::nextFrame();
        t->at("frame");
    }
}

Routine endOfFrame(Trace* t) {
    t->at("begin");
    co_await wait::endOfFrame();
    // Written into the hook journal too, so its place relative to the update and late hooks can be
    // compared.
    Recorder::journal.push_back("R:eof");
    t->at("eof");
}

Routine gameSeconds(Trace* t, float s) {
    co_await wait::seconds(s);
    t->at("game");
}

Routine realSeconds(Trace* t, float s) {
    co_await wait::realSeconds(s);
    t->at("real");
}

Routine until(Trace* t, bool* flag) {
    // The condition reads the flag through the pointer on each check, so the flag must outlive the
    // routine.
    co_await wait::until([flag] { return *flag; });
    t->at("until");
}

Routine outer(Trace* t) {
    t->at("outer");
    // Waits for the inner routine to finish; while it waits, the inner frame is kept alive by the
    // outer one.
    co_await frames(t, 2);
    t->at("after-inner");
    co_await wait::nextFrame();
    t->at("outer-end");
}

Routine switchesItselfOff(Trace* t, GameObject* go) {
    Alive a(t);
    co_await wait::nextFrame();
    go->setActive(false);
    t->at("same-step");  // the step that switched it off still ends
    co_await wait::nextFrame();
    t->at("never");
}

using Lines = std::vector<std::string>;
// The trace outlives each test body, so routines still parked when the run resets can
// touch it safely as their frames are freed.
class RoutineTest : public CoreTest {
protected:
    Trace t;
};

TEST_F(RoutineTest, NextFrameRunsAfterEachFramesUpdates) {
    Recorder* r = recorded("R");
    step();  // frame 1
    r->startRoutine(frames(&t, 2));
    EXPECT_TRUE(t.lines.empty());  // ran up to its first wait
    step(3);
    // Started after frame 1 was over, so the first wait ends in frame 2 and the second in frame 3.
    EXPECT_EQ(t.lines, (Lines{"frame@2", "frame@3"}));
    EXPECT_EQ(t.alive, 0);
    EXPECT_EQ(Lifecycle::routineCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
    Recorder* r = recorded("R");
    r->whenUpdated = [this](Recorder& self) {
        // The frame check makes it start once, from inside the update pass of frame 2.
        if (Time::frameCount() == 2) self.startRoutine(endOfFrame(&t));
    };
    step(2);
    EXPECT_EQ(t.lines, (Lines{"begin@2", "eof@2"}));
    Lines last(Recorder::journal.end() - 3, Recorder::journal.end());
    EXPECT_EQ(last, (Lines{"R:update", "R:late", "R:eof"}));
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
    Recorder* r = recorded("R");
    Time::setTimeScale(0.5f);
    r->startRoutine(gameSeconds(&t, 1.f));
    // At half scale, 119 frames of 1/60 s give 119/120 s of game time, just short of the 1 s wait.
    step(119, 1.f / 60.f);
    EXPECT_TRUE(t.lines.empty());
    // Two more frames reach 121/120 s, which leaves room for rounding around exactly 1 s.
    step(2, 1.f / 60.f);
    EXPECT_EQ(t.lines.size(), 1u);
    EXPECT_NEAR(Time::time(), 121.f / 120.f, 1e-4f);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
    Recorder* r = recorded("R");
    Time::setTimeScale(0);
    r->startRoutine(gameSeconds(&t, 0.1f));
    r->startRoutine(realSeconds(&t, 0.5f));
    // 29/60 s is about 0.483 s of real time, still below 0.5; the 30th frame reaches it.
    step(29, 1.f / 60.f);
    EXPECT_TRUE(t.lines.empty());
    step(2, 1.f / 60.f);
    EXPECT_EQ(t.lines, (Lines{"real@30"}));
    // Game time stands still, so even 100 more frames do not end the 0.1 s game wait.
    step(100);
    EXPECT_EQ(t.lines.size(), 1u);
    Time::setTimeScale(1);
    // 7/60 s is about 0.117 s of game time, enough for the wait of 0.1 s.
    step(7);
    EXPECT_EQ(t.lines.size(), 2u);
}

TEST_F(RoutineTest, UntilChecksAfterEachFrame) {
    Recorder* r = recorded("R");
    bool flag = false;
    r->startRoutine(until(&t, &flag));
    step(5);
    EXPECT_TRUE(t.lines.empty());
    flag = true;
    step();
    EXPECT_EQ(t.lines, (Lines{"until@6"}));
}

TEST_F(RoutineTest, NestedRoutineResumesTheOuterInTheFrameItEnds) {
    Recorder* r = recorded("R");
    r->startRoutine(outer(&t));
    step(4);
    // The outer routine begins at frame 0, before any step. The inner one takes frames 1 and 2,
    // the outer goes on within frame 2 with no frame lost, and its own wait ends in frame 3.
    EXPECT_EQ(t.lines, (Lines{"outer@0", "frame@1", "frame@2", "after-inner@2", "outer-end@3"}));
    EXPECT_EQ(t.alive, 0);
}

TEST_F(RoutineTest, StoppedWhenTheObjectIsDeactivatedOrDestroyed) {
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    a->startRoutine(frames(&t, 100));
    b->startRoutine(frames(&t, 100));
    step();
    EXPECT_EQ(t.alive, 2);
    a->gameObject()->setActive(false);
    EXPECT_EQ(t.alive, 1);  // freed at once
    Engine::destroy(b->gameObject());
    // Engine::destroy is deferred, so B's routine is freed only once this frame has ended.
    step();
    EXPECT_EQ(t.alive, 0);
    a->gameObject()->setActive(true);  // not restarted
    size_t n = t.lines.size();
    step(3);
    EXPECT_EQ(t.lines.size(), n);
    EXPECT_EQ(Lifecycle::routineCount(), 0);
    // Inactive objects cannot start routines.
    a->gameObject()->setActive(false);
    // A refused start returns -1, leaves no coroutine frame behind and reports one problem.
    EXPECT_EQ(a->startRoutine(frames(&t, 1)), -1);
    EXPECT_EQ(t.alive, 0);
    EXPECT_EQ(countProblems("routine not started"), 1);
}

TEST_F(RoutineTest, StopOneOrAll) {
    Recorder* a = recorded("A");
    RoutineId first = a->startRoutine(frames(&t, 100));
    a->startRoutine(frames(&t, 100));
    a->stopRoutine(first);
    EXPECT_EQ(t.alive, 1);
    step();
    // Two running routines would have added two lines; only the one that was not stopped added its
    // line.
    EXPECT_EQ(t.lines.size(), 1u);
    a->stopAllRoutines();
    EXPECT_EQ(t.alive, 0);
    step();
    EXPECT_EQ(t.lines.size(), 1u);
    // Disabling the component alone does not stop its routines; deactivating does.
    a->startRoutine(frames(&t, 100));
    a->setEnabled(false);
    step();
    // The count goes from 1 to 2 although the component is disabled, so its routine is still being
    // resumed.
    EXPECT_EQ(t.lines.size(), 2u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObject) {
    Recorder* a = recorded("A");
    a->startRoutine(switchesItselfOff(&t, a->gameObject()));
    step(3);
    // The routine stops itself while it is running, so its coroutine frame has to last until the
    // next wait and is freed then. Freeing it inside setActive would destroy the code being
    // executed.
    EXPECT_EQ(t.lines, (Lines{"same-step@1"}));
    EXPECT_EQ(t.alive, 0);
    EXPECT_EQ(Lifecycle::routineCount(), 0);
}

TEST_F(RoutineTest, StoppingTheOuterRoutineFreesTheInnerOne) {
    Recorder* r = recorded("R");
    r->startRoutine(outer(&t));
    step();
    // outer() holds no Alive of its own, so the single count belongs to the inner routine.
    EXPECT_EQ(t.alive, 1);  // the inner routine is parked
    r->stopAllRoutines();
    EXPECT_EQ(t.alive, 0);
    step(5);
    EXPECT_EQ(t.lines, (Lines{"outer@0", "frame@1"}));
}

}  // namespace
}  // namespace wc::test
