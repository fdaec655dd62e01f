/*
 * Runs file jobs one at a time on a single thread, started by the first push and fed from a queue
 * under one mutex. The loop takes a job off the front, runs it unlocked, records by path whether
 * it failed and wakes the threads waiting on idle. Lines logged by jobs collect in a shared vector
 * until a push or a finished wait passes them on.
 */
#include "engine/core/FileWriter.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace wc {
namespace {

struct Job {
    std::string path;
    bool whole = false;
    std::function<bool()> run;
};

// True on the writer thread alone. A job that waited there would never return, since busy stays
// true until the job itself ends.
thread_local bool tOnWriter = false;

struct Writer {
    std::mutex m;
    std::condition_variable work, idle;
    std::deque<Job> queue;
    bool busy = false, stop = false;
    std::string running;  // the path of the job running, while busy
    std::thread* thread = nullptr;
    std::map<std::string, bool> failed;
    std::vector<std::pair<LogLevel, std::string>> lines;

    // Jobs still queued run before the join returns, because stop ends the loop only once the
    // queue is empty.
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        work.notify_all();
        if (thread && thread->joinable()) thread->join();
        delete thread;
    }

    void loop() {
        tOnWriter = true;
        Log::setThreadSink([this](LogLevel l, const std::string& msg) {
            std::lock_guard<std::mutex> lock(m);
            lines.emplace_back(l, msg);
        });
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty()) return;  // stopping with nothing left
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            running = job.path;
            // Run unlocked so other threads can queue meanwhile, and because the log sink locks
            // this same non-recursive mutex.
            lock.unlock();
            bool ok = job.run();
            lock.lock();
            failed[job.path] = !ok;
            busy = false;
            idle.notify_all();  // a reader of this job's file may be waiting
        }
    }

    // Called with the lock held.
    void start() {
        if (!thread) thread = new std::thread([this] { loop(); });
    }
};

Writer& writer() {
    static Writer w;
    return w;
}

// A forked child has no writer thread and must not write its parent's queue again.
void prepareFork() { writer().m.lock(); }
void parentAfterFork() { writer().m.unlock(); }
void childAfterFork() {
    Writer& w = writer();
    w.queue.clear();
    w.busy = false;
    // Null also makes the next push in the child start a thread of its own.
    w.thread = nullptr;  // the parent's thread object: not ours to join or free
    w.m.unlock();
}

// Hands the writer's log lines to the log on the calling thread.
void passOnLines() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard<std::mutex> lock(writer().m);
        lines.swap(writer().lines);
    }
    for (auto& [level, msg] : lines) Log::write(level, msg);
}

void push(const std::string& path, bool whole, std::function<bool()> job) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(prepareFork, parentAfterFork, childAfterFork); });
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> lock(w.m);
        // Only the back of the queue is compared. Replace A, replace A leaves one job with the
        // newer text; replace A, append A, replace A stays three, as folding the last into the
        // first would reorder the append. A running job has already left the queue, so it is never
        // swapped out.
        if (whole && !w.queue.empty() && w.queue.back().whole && w.queue.back().path == path)
            w.queue.back().run = std::move(job);
        else
            w.queue.push_back({path, whole, std::move(job)});
        w.start();
    }
    w.work.notify_one();
    passOnLines();
}

}  // namespace

void FileWriter::replace(const std::string& path, std::function<bool()> job) { push(path, true, std::move(job)); }
void FileWriter::append(const std::string& path, std::function<bool()> job) { push(path, false, std::move(job)); }

void FileWriter::wait() {
    if (tOnWriter) return;  // a job waiting for itself
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.m);
        w.idle.wait(lock, [&] { return w.queue.empty() && !w.busy; });
    }
    passOnLines();
}

void FileWriter::waitFor(const std::string& path) {
    if (tOnWriter) return;
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.m);
        // The running job is no longer in the queue, so it is checked separately. With B, A, B
        // queued, a wait for A ends before the second B runs.
        w.idle.wait(lock, [&] {
            if (w.busy && w.running == path) return false;
            for (const Job& j : w.queue)
                if (j.path == path) return false;
            return true;
        });
    }
    passOnLines();
}

bool FileWriter::lastFailed(const std::string& path) {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.m);
    auto it = w.failed.find(path);
    // A path with no finished job counts as not failed, and a later success clears an earlier
    // failure.
    return it != w.failed.end() && it->second;
}

}  // namespace wc
