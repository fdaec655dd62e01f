/*
 * Writes each start, complete or fail as one JSON line through AnalyticsLog at once, with no
 * buffer, so nothing here waits for a flush.
 */
#include "engine/services/LocalProgressionAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsLog.h"

namespace wc {

void LocalProgressionAnalytics::progression(ProgressionStatus status, const std::string& name) {
    if (name.empty()) {
        Log::warn("analytics: a progression event without a name is dropped");
        return;
    }
    nlohmann::ordered_json line;
    line["service"] = "progression";
    line["status"] = status == ProgressionStatus::Start ? "start" : status == ProgressionStatus::Complete ? "complete" : "fail";
    line["progression"] = name;
    // Read at the time of the event: empty until setBuildVersion() is called, and again after
    // reset().
    line["build"] = version_;
    line["frame"] = Time::frameCount();
    line["realtime"] = Time::realtimeSinceStartup();
    AnalyticsLog::append({line});
}

}  // namespace wc
