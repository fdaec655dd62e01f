#include "engine/core/AheadWork.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace wc {

struct AheadWork::Task {
    enum class State { Waiting, Running, Done };
    std::function<void()> work;
    State state = State::Waiting;
    bool quick = false;
    std::vector<std::pair<LogLevel, std::string>> lines;  // written on a worker
};

namespace {

using Task = AheadWork::Task;
constexpr int kWorkers = 2;
// Freed memory goes back at most this often: a trim walks every pool and gives pages
// back that the next frame's posing takes again (page faults, and each give-back
// interrupts every core running the process's threads).
constexpr auto kTrimEvery = std::chrono::milliseconds(250);

thread_local Task* tCurrent = nullptr;
thread_local int tHeld = 0;         // HeldWakes alive on this thread
thread_local bool tWakeDue = false;  // work queued while held

void run(Task& t) {
    try {
        t.work();
    } catch (const std::exception& e) {
        Log::error(std::string("work ahead: ") + e.what());
    } catch (...) {
        Log::error("work ahead failed");
    }
}

struct Workers {
    std::mutex m;
    std::condition_variable work, finished;
    std::deque<std::shared_ptr<Task>> queue;
    std::vector<Task*> active;  // tasks on workers now
    int threads = 0;
    bool stop = false;
    std::vector<std::thread*> started;
    bool trimDue = false;  // work ran since the last trim
    std::chrono::steady_clock::time_point lastTrim;

    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
            queue.clear();
        }
        work.notify_all();
        for (std::thread* t : started) {
            if (t->joinable()) t->join();
            delete t;
        }
    }

    void loop() {
        Log::setThreadSink([](LogLevel l, const std::string& msg) {
            if (tCurrent) tCurrent->lines.emplace_back(l, msg);
        });
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            // The last worker to run dry hands back what the work freed: each thread
            // allocates from its own pool, which the main thread's allocations never reuse.
            if (trimDue && queue.empty() && active.empty()) {
                auto now = std::chrono::steady_clock::now(), due = lastTrim + kTrimEvery;
                if (now >= due) {
                    trimDue = false;
                    lastTrim = now;
                    lock.unlock();
                    malloc_trim(0);
                    lock.lock();
                    continue;
                }
                work.wait_until(lock, due, [&] { return stop || !queue.empty(); });
            } else {
                work.wait(lock, [&] { return stop || !queue.empty(); });
            }
            if (stop) return;
            if (queue.empty()) continue;  // the trim is due
            std::shared_ptr<Task> t = std::move(queue.front());
            queue.pop_front();
            if (t->state != Task::State::Waiting) continue;  // claimed meanwhile
            t->state = Task::State::Running;
            active.push_back(t.get());
            lock.unlock();
            tCurrent = t.get();
            run(*t);
            tCurrent = nullptr;
            lock.lock();
            t->state = Task::State::Done;
            t->work = nullptr;
            std::erase(active, t.get());
            trimDue = true;
            finished.notify_all();
        }
    }

    // With the lock held.
    void start() {
        while (threads < kWorkers && threads < int(queue.size() + active.size())) {
            ++threads;
            started.push_back(new std::thread([this] { loop(); }));
        }
    }
};

Workers& workers() {
    static Workers w;
    return w;
}

// A forked child has no workers: what they were running runs again at its claim (the
// work writes only its own result), and new work starts new threads.
void prepareFork() { workers().m.lock(); }
void parentAfterFork() { workers().m.unlock(); }
void childAfterFork() {
    Workers& w = workers();
    for (Task* t : w.active) {
        t->state = Task::State::Waiting;
        t->lines.clear();
    }
    w.active.clear();
    w.queue.clear();
    w.threads = 0;
    w.started.clear();  // the parent's thread objects: not ours to join or free
    w.m.unlock();
}

}  // namespace

namespace {
std::shared_ptr<Task> enqueue(std::function<void()> work, bool quick, bool first) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(prepareFork, parentAfterFork, childAfterFork); });
    auto t = std::make_shared<Task>();
    t->work = std::move(work);
    t->quick = quick;
    Workers& w = workers();
    {
        std::lock_guard<std::mutex> lock(w.m);
        if (first) w.queue.push_front(t);
        else w.queue.push_back(t);
        w.start();
    }
    if (tHeld > 0) tWakeDue = true;
    else w.work.notify_one();
    return t;
}
}  // namespace

AheadWork::HeldWakes::HeldWakes() { ++tHeld; }

AheadWork::HeldWakes::~HeldWakes() {
    if (--tHeld > 0 || !tWakeDue) return;
    tWakeDue = false;
    workers().work.notify_all();
}

std::shared_ptr<AheadWork::Task> AheadWork::queue(std::function<void()> work, bool quick) { return enqueue(std::move(work), quick, false); }

std::shared_ptr<AheadWork::Task> AheadWork::queueFirst(std::function<void()> work) { return enqueue(std::move(work), false, true); }

void AheadWork::claim(const std::shared_ptr<Task>& t) {
    if (!t) return;
    Workers& w = workers();
    std::unique_lock<std::mutex> lock(w.m);
    if (t->state == Task::State::Waiting) {
        t->state = Task::State::Running;
        lock.unlock();
        run(*t);
        lock.lock();
        t->state = Task::State::Done;
        t->work = nullptr;
        w.finished.notify_all();
        return;
    }
    w.finished.wait(lock, [&] { return t->state == Task::State::Done; });
    std::vector<std::pair<LogLevel, std::string>> lines;
    lines.swap(t->lines);
    lock.unlock();
    for (auto& [level, msg] : lines) Log::write(level, msg);
}

int AheadWork::help(std::chrono::steady_clock::time_point until) {
    Workers& w = workers();
    int ran = 0;
    std::unique_lock<std::mutex> lock(w.m);
    while (std::chrono::steady_clock::now() < until) {
        auto it = std::find_if(w.queue.begin(), w.queue.end(), [](const auto& t) { return t->quick && t->state == Task::State::Waiting; });
        if (it == w.queue.end()) break;
        std::shared_ptr<Task> t = std::move(*it);
        w.queue.erase(it);
        t->state = Task::State::Running;
        w.active.push_back(t.get());
        lock.unlock();
        Task* outer = tCurrent;
        tCurrent = t.get();
        // This thread's lines go to the task, as on a worker, until its claim.
        Log::setThreadSink([](LogLevel l, const std::string& msg) { tCurrent->lines.emplace_back(l, msg); });
        run(*t);
        Log::setThreadSink({});
        tCurrent = outer;
        lock.lock();
        t->state = Task::State::Done;
        t->work = nullptr;
        std::erase(w.active, t.get());
        w.finished.notify_all();
        ++ran;
    }
    return ran;
}

bool AheadWork::done(const std::shared_ptr<Task>& t) {
    if (!t) return true;
    std::lock_guard<std::mutex> lock(workers().m);
    return t->state == Task::State::Done;
}

void AheadWork::settle() {
    Workers& w = workers();
    std::unique_lock<std::mutex> lock(w.m);
    // Running work may queue more: clear again until nothing runs.
    while (!w.queue.empty() || !w.active.empty()) {
        w.queue.clear();
        w.finished.wait(lock, [&] { return w.active.empty(); });
    }
}

}  // namespace wc
