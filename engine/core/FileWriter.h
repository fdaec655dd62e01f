#pragma once
#include <functional>
#include <string>

namespace wc {

// One thread that writes the data folder's files in the order they were asked for, so
// the frame that saves never waits on the disk. The caller hands over a job holding its
// own copy of what to write; the job runs on the writer thread and returns false when it
// failed. A whole-file job queued right behind an unstarted one for the same file takes
// its place (the newer text wins, and nothing moves past anything else).
//
// wait() returns once every queued job is done: pause, quit, run resets and the readers
// of these files call it, so what was saved is on disk before anyone looks. Lines the
// jobs log reach the log from the thread that queues or waits, never from the writer.
class FileWriter {
public:
    // A job that rewrites `path` whole.
    static void replace(const std::string& path, std::function<bool()> job);
    // A job that adds to `path`; never folded into another.
    static void append(const std::string& path, std::function<bool()> job);
    static void wait();
    // Returns once no job for `path` is queued or running: a reader of one file need not
    // wait for a slow write of another (a save's flush to disk can take a third of a second).
    static void waitFor(const std::string& path);
    // True when the last finished job for `path` failed.
    static bool lastFailed(const std::string& path);
};

}  // namespace wc
