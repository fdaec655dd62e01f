/*
 * Tests a queue of background tasks whose results are collected by a claim, which runs an
 * unstarted task on the calling thread, waits for a running one and returns at once for a finished
 * one. The tests steer which of these happens by blocking both workers on a shared promise, so
 * that later tasks stay queued. A blocked worker has to be released before the test ends, because
 * settle, also called in TearDown, waits for running tasks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/AheadWork.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

class AheadWorkTest : public EngineTest {
protected:
    // Keeps both workers on a first task each until `release` is set, so what is queued
    // behind them is still unstarted.
    std::promise<void> release;
    std::vector<std::shared_ptr<AheadWork::Task>> gates;
    std::atomic<int> started{0};
    // Returns once both gate tasks are running. Each blocks its worker, so one worker cannot take
    // both, and the loop ends only when the two are occupied. Call it once per test: a promise
    // hands out its future a single time.
    void holdWorkers() {
        auto gate = release.get_future().share();
        for (int i = 0; i < 2; ++i)
            gates.push_back(AheadWork::queue([gate, this] {
                ++started;
                gate.wait();
            }));
        while (started < 2) std::this_thread::yield();
    }
    // Tasks refer to the fixture's members, so the workers must be finished with them before it is
    // torn down.
    void TearDown() override {
        AheadWork::settle();
        EngineTest::TearDown();
    }
};

TEST_F(AheadWorkTest, UnstartedWorkRunsOnceOnTheClaimingThread) {
    holdWorkers();
    std::thread::id ranOn;
    int runs = 0;
    auto t = AheadWork::queue([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    EXPECT_FALSE(AheadWork::done(t));
    // Both workers are blocked, so the claim has to run the task itself, which the thread id
    // confirms.
    AheadWork::claim(t);
    EXPECT_TRUE(AheadWork::done(t));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    release.set_value();
    AheadWork::settle();
    AheadWork::claim(t);  // a second claim finds it done
    EXPECT_EQ(runs, 1);
}

TEST_F(AheadWorkTest, AClaimWaitsForALateWorkerAndGetsItsResultAndLines) {
    std::promise<void> go;
    auto gate = go.get_future().share();
    std::atomic<bool> started{false};
    int result = 0;
    // The gate is captured by value, giving the task its own copy of the shared future; the rest
    // is by reference and outlives the task because the claim below waits for it.
    auto t = AheadWork::queue([&, gate] {
        started = true;
        gate.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = 42;
        Log::error("made on a worker");
    });
    while (!started) std::this_thread::yield();
    // The claim blocks this thread, so the gate has to be opened from another one.
    std::thread releaser([&] { go.set_value(); });
    AheadWork::claim(t);
    releaser.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(countProblems("made on a worker"), 1);  // passed on at the claim
}

TEST_F(AheadWorkTest, ClaimsRacingTheWorkersRunEveryTaskOnce) {
    constexpr int kTasks = 200;
    // Sized once at construction, since atomics cannot be moved by a growing vector.
    std::vector<std::atomic<int>> runs(kTasks);
    std::vector<std::shared_ptr<AheadWork::Task>> tasks;
    for (int i = 0; i < kTasks; ++i) tasks.push_back(AheadWork::queue([&runs, i] { ++runs[size_t(i)]; }));
    // From the back, so claims meet tasks not started, running and done.
    for (int i = kTasks - 1; i >= 0; --i) {
        AheadWork::claim(tasks[size_t(i)]);
        // The claim returns only after the task has run, so the count is exactly 1 here, whichever
        // thread ran it. The loop after settle looks again for a late second run.
        EXPECT_EQ(runs[size_t(i)], 1) << i;
    }
    AheadWork::settle();
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(runs[size_t(i)], 1) << i;
}

TEST_F(AheadWorkTest, WorkQueuedWhileWakesAreHeldRunsOnTheWorkersOnceTheyEnd) {
    AheadWork::settle();  // the workers asleep, waiting for a wake
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<AheadWork::Task>> tasks;
    {
        AheadWork::HeldWakes outer;
        {
            // Holds nest: the end of this inner one wakes nobody while the outer is alive. Six
            // tasks queued here and one after it make the 7 runs expected below.
            AheadWork::HeldWakes inner;
            for (int i = 0; i < 6; ++i) tasks.push_back(AheadWork::queueFirst([&runs] { ++runs; }));
        }
        tasks.push_back(AheadWork::queue([&runs] { ++runs; }));
    }
    // No claim: the wake at the outer end is all that starts them.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto allDone = [&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return AheadWork::done(t); }); };
    while (!allDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after ten seconds, so a lost wake fails here instead of hanging the
    // test.
    EXPECT_TRUE(allDone());
    EXPECT_EQ(runs, 7);
}

TEST_F(AheadWorkTest, SettleLeavesNothingRunningAndUnstartedWorkStillRunsAtItsClaim) {
    holdWorkers();
    bool ran = false;
    auto t = AheadWork::queue([&] { ran = true; });
    // The release comes from another thread and a little late, so that settle meets workers still
    // blocked and has to wait for them.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        release.set_value();
    });
    AheadWork::settle();
    releaser.join();
    for (auto& g : gates) EXPECT_TRUE(AheadWork::done(g));
    EXPECT_FALSE(ran);  // taken off the workers
    AheadWork::claim(t);
    EXPECT_TRUE(ran);
}

TEST_F(AheadWorkTest, AFrameWithTimeLeftRunsQuickWorkAndItsLinesWaitForTheClaim) {
    // With the workers blocked, the quick tasks are left for help to run on this thread.
    holdWorkers();
    std::vector<int> order;
    std::thread::id ranOn;
    auto slow = AheadWork::queue([&] { order.push_back(0); });
    auto a = AheadWork::queue([&] {
        order.push_back(1);
        ranOn = std::this_thread::get_id();
        Log::error("made while helping");
    }, true);
    auto b = AheadWork::queue([&] { order.push_back(2); }, true);
    // The final true at queueing marks a task as quick. Help skips the slow one although it was
    // queued first, runs the two quick ones and returns how many it ran.
    EXPECT_EQ(AheadWork::help(std::chrono::steady_clock::now() + std::chrono::seconds(5)), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // in queue order; long work is left to the workers
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(countProblems("made while helping"), 0);
    AheadWork::claim(a);
    EXPECT_EQ(countProblems("made while helping"), 1);
    EXPECT_FALSE(AheadWork::done(slow));
    // No time left: nothing runs.
    auto c = AheadWork::queue([&] { order.push_back(3); }, true);
    EXPECT_EQ(AheadWork::help(std::chrono::steady_clock::now()), 0);
    release.set_value();
    AheadWork::claim(slow);
    AheadWork::claim(b);
    AheadWork::claim(c);
    EXPECT_EQ(order.size(), 4u);
}

}  // namespace
}  // namespace wc::test
