#pragma once
#include <optional>
#include <string>

namespace wc {

// Whole-file reads and crash-safe writes: the text goes to a temporary file beside the
// target, is flushed to disk, then renamed over it, so a reader sees the old file or
// the new one, never half of one.
class AtomicFile {
public:
    // The temporary is created exclusively under an unpredictable name (a planted file or
    // link there is never followed) and is locked while it exists. A target that is not a
    // regular file (a directory, a device, a link) is refused with a line. Missing folders
    // are not created: callers that own a folder make it with ensureDir().
    static bool write(const std::string& path, const std::string& text);
    // Waits for the writer thread's queue first (FileWriter), so a queued save reads back.
    static std::optional<std::string> read(const std::string& path);
    static bool ensureDir(const std::string& dir);
    // Removes temporary files of `path` left by writers that died mid-write (no process
    // holds their lock any more); the target itself is never touched. write() does this
    // once a process for each file it writes.
    static void removeStaleTemps(const std::string& path);
};

}  // namespace wc
