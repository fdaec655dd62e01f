#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

// analytics.jsonl in the data folder: one JSON object a line, appended whole and the
// file replaced atomically, so a crash never leaves half a line. Both local analytics
// services write here; tests, dumps and the command line read it.
class AnalyticsLog {
public:
    static std::string path();
    // False (and one log line) when the file cannot be written; the lines are then lost.
    static bool append(const std::vector<nlohmann::ordered_json>& lines);
    // Every readable line of the file; unreadable ones are skipped.
    static std::vector<nlohmann::ordered_json> read();
    // Lines this run wrote, for the state dump.
    static const std::vector<nlohmann::ordered_json>& writtenThisRun() { return written_; }
    static void reset() { written_.clear(); }

private:
    static inline std::vector<nlohmann::ordered_json> written_;
};

}  // namespace wc
