#include "engine/services/AnalyticsLog.h"

#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace wc {

std::string AnalyticsLog::path() { return Engine::dataDir() + "/analytics.jsonl"; }

bool AnalyticsLog::append(const std::vector<nlohmann::ordered_json>& lines) {
    if (lines.empty()) return true;
    std::string text = AtomicFile::read(path()).value_or("");
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (auto& l : lines) text += l.dump() + '\n';
    if (!AtomicFile::ensureDir(Engine::dataDir()) || !AtomicFile::write(path(), text)) {
        Log::error("analytics: cannot write " + path() + "; " + std::to_string(lines.size()) + " lines lost");
        return false;
    }
    written_.insert(written_.end(), lines.begin(), lines.end());
    return true;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::read() {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(AtomicFile::read(path()).value_or(""));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace wc
