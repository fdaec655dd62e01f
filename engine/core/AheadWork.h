#pragma once
#include <chrono>
#include <functional>
#include <memory>

namespace wc {

// Pure work started ahead of the frame that needs it, on two worker threads, in the order
// queued. Whoever needs a task's result claims it first: a task no worker has started
// runs on the claiming thread instead, a running one is waited for. Either way the work
// runs once and its log lines reach the log at the claim, on the claiming thread, so a
// run gives the same results and lines whether or not a worker got there first. The work
// must touch only its own data (no GL, no scene objects) and may queue more work.
class AheadWork {
public:
    struct Task;
    // While one lives, work this thread queues wakes no worker; the last one to end wakes
    // them once. A frame that queues a dozen small tasks then does not hand its thread to a
    // woken worker (and wait for the queue's lock) a dozen times.
    struct HeldWakes {
        HeldWakes();
        ~HeldWakes();
        HeldWakes(const HeldWakes&) = delete;
        HeldWakes& operator=(const HeldWakes&) = delete;
    };
    // `quick`: short work (a few milliseconds at most) a frame's own thread may take on.
    static std::shared_ptr<Task> queue(std::function<void()> work, bool quick = false);
    // Work wanted within the frame: queued ahead of the rest.
    static std::shared_ptr<Task> queueFirst(std::function<void()> work);
    // Returns once the work has run; null does nothing.
    static void claim(const std::shared_ptr<Task>& task);
    // Whether its work has run (on a worker or at a claim).
    static bool done(const std::shared_ptr<Task>& task);
    // Runs quick tasks no worker has started, in queue order, on the calling thread while
    // `until` has not passed (a frame with time left helps the workers). Their log lines
    // wait for their claims, as a worker's do. Returns how many it ran.
    static int help(std::chrono::steady_clock::time_point until);
    // Takes every task not yet started off the workers (a claim still runs it) and waits
    // for the running ones: nothing runs in the background once this returns.
    static void settle();
};

}  // namespace wc
