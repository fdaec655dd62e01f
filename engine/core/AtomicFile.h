#pragma once
#include <optional>
#include <string>

namespace wc {

// Whole-file reads and crash-safe writes: the text goes to a temporary file beside the
// target, is flushed to disk, then renamed over it, so a reader sees the old file or
// the new one, never half of one.
class AtomicFile {
public:
    static bool write(const std::string& path, const std::string& text);
    static std::optional<std::string> read(const std::string& path);
    static bool ensureDir(const std::string& dir);
    // Removes temporary files of `path` left by writers that died mid-write (their
    // process is gone); the target itself is never touched.
    static void removeStaleTemps(const std::string& path);
};

}  // namespace wc
