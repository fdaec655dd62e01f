/*
 * Turns named events into JSON lines held in memory, and hands the whole buffer to AnalyticsLog in
 * one append when flushed.
 */
#include "engine/services/LocalEventAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsLog.h"

namespace wc {

void LocalEventAnalytics::event(const std::string& name, const AnalyticsParams& params) {
    if (name.empty()) {
        Log::warn("analytics: an event without a name is dropped");
        return;
    }
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Visiting keeps each value's own JSON type: number, text or boolean. A name given twice keeps
    // its first place and takes the last value.
    for (auto& p : params) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["service"] = "events";
    line["event"] = name;
    line["params"] = std::move(values);
    line["frame"] = Time::frameCount();
    line["realtime"] = Time::realtimeSinceStartup();
    buffer_.push_back(std::move(line));
}

void LocalEventAnalytics::flush() {
    if (buffer_.empty()) return;
    AnalyticsLog::append(buffer_);
    buffer_.clear();
}

}  // namespace wc
