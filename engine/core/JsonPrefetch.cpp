#include "engine/core/JsonPrefetch.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {
namespace {

// What a file was when it was read: a later change makes the parse stale.
struct Stamp {
    long long size = -1, sec = 0, nsec = 0;
    bool operator==(const Stamp&) const = default;
};

bool stampOf(const std::string& file, Stamp& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = {st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    return true;
}

struct Parsed {
    nlohmann::json value;
    Stamp stamp;
};

// A string that may name a content file: a short path without spaces or parent steps.
bool looksLikePath(const std::string& s) {
    return s.size() > 2 && s.size() < 200 && s.find('/') != std::string::npos && s.find("..") == std::string::npos &&
           std::none_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

struct Worker {
    std::mutex m;
    std::condition_variable work;
    std::deque<std::string> queue;
    std::string resources, current;
    std::set<std::string> seen;  // files queued, read or looked for this run
    std::set<std::string> namesOnly;  // read by the main thread meanwhile: only what they name counts
    std::map<std::string, Parsed> results;
    unsigned generation = 0;
    bool stop = false;
    std::thread* thread = nullptr;

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        work.notify_all();
        if (thread && thread->joinable()) thread->join();
        delete thread;
    }

    // Files under `res` named by strings of `j`, in document order. Runs without the lock;
    // `seen` is read through the lock per name.
    void collect(const nlohmann::json& j, const std::string& res, std::vector<std::string>& out) {
        if (j.is_object() || j.is_array()) {
            for (auto& v : j) collect(v, res, out);
            return;
        }
        if (!j.is_string()) return;
        const std::string& s = j.get_ref<const std::string&>();
        if (!looksLikePath(s)) return;
        std::string file = res + "/" + Assets::keyFromPath(s) + ".json";
        {
            std::lock_guard<std::mutex> lock(m);
            if (!seen.insert(file).second) return;
        }
        Stamp st;
        if (stampOf(file, st)) out.push_back(file);
    }

    void loop() {
        Log::setThreadSink([](LogLevel, const std::string&) {});  // the ordinary read reports problems
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [&] { return stop || !queue.empty(); });
            if (stop) return;
            std::string file = queue.front();
            queue.pop_front();
            current = file;
            unsigned gen = generation;
            std::string res = resources;
            lock.unlock();
            Parsed p;
            std::string text, problem;
            bool ok = stampOf(file, p.stamp) && JsonLoad::readBytes(file, text, problem) &&
                      JsonLoad::parse(text, p.value, problem);
            std::vector<std::string> named;
            if (ok) collect(p.value, res, named);
            lock.lock();
            current.clear();
            if (ok && gen == generation) {
                queue.insert(queue.begin(), named.begin(), named.end());
                if (!namesOnly.erase(file)) results[file] = std::move(p);
            }
        }
    }
};

Worker& worker() {
    static Worker w;
    return w;
}

// A forked child has no worker thread: it starts with nothing in hand.
void prepareFork() { worker().m.lock(); }
void parentAfterFork() { worker().m.unlock(); }
void childAfterFork() {
    Worker& w = worker();
    w.queue.clear();
    w.current.clear();
    w.namesOnly.clear();
    w.thread = nullptr;  // the parent's thread object: not ours to join or free
    w.m.unlock();
}

}  // namespace

void JsonPrefetch::start(const std::string& file, const std::string& resources) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(prepareFork, parentAfterFork, childAfterFork); });
    Worker& w = worker();
    {
        std::lock_guard<std::mutex> lock(w.m);
        w.resources = resources;
        if (!w.seen.insert(file).second) return;
        w.queue.push_front(file);
        if (!w.thread) w.thread = new std::thread([&w] { w.loop(); });
    }
    w.work.notify_one();
}

bool JsonPrefetch::take(const std::string& path, nlohmann::json& out) {
    Worker& w = worker();
    Parsed p;
    {
        std::lock_guard<std::mutex> lock(w.m);
        auto it = w.results.find(path);
        if (it == w.results.end()) {
            // Not done yet: the caller reads it now rather than wait (the worker may be off
            // the CPU); the worker still reads it for the files it names, keeping no copy.
            if (w.current == path || std::find(w.queue.begin(), w.queue.end(), path) != w.queue.end())
                w.namesOnly.insert(path);
            return false;
        }
        p = std::move(it->second);
        w.results.erase(it);
    }
    Stamp now;
    if (!stampOf(path, now) || !(now == p.stamp)) return false;
    out = std::move(p.value);
    return true;
}

void JsonPrefetch::reset() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.m);
    ++w.generation;  // a file in hand is dropped when done
    w.queue.clear();
    w.results.clear();
    w.seen.clear();
    w.namesOnly.clear();
}

}  // namespace wc
