#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

// analytics.jsonl in the data folder: one JSON object a line. Each append hands its lines
// to the writer thread, which adds them to the end of the file in one write and syncs
// them before its next job, so a line is either on disk whole or is a torn last line,
// which read() drops; read() first waits for the lines still queued. At kRotateBytes the
// file becomes analytics.1.jsonl (replacing the one before) and a new file starts. Both
// local analytics services write here; tests, dumps and the command line read it.
class AnalyticsLog {
public:
    static constexpr long long kRotateBytes = 8ll << 20;

    static std::string path();
    static std::string rotatedPath();
    // A line when the file cannot be written, and the lines are lost; false when the
    // last append before this one failed.
    static bool append(const std::vector<nlohmann::ordered_json>& lines);
    // Every whole line of the rotated file and then the current one; unreadable lines
    // (a torn one left by a killed writer) are skipped.
    static std::vector<nlohmann::ordered_json> read();
    // Lines this run wrote, for the state dump.
    static const std::vector<nlohmann::ordered_json>& writtenThisRun() { return written_; }
    static void reset() { written_.clear(); }

private:
    static inline std::vector<nlohmann::ordered_json> written_;
};

}  // namespace wc
