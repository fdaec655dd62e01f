#pragma once
#include <string>

namespace game {

// The rewarded-advertisement reports to the event analytics service: "video_ads_available",
// "video_ads_started" and "video_ads_watch", each with "ad_type", "placement", "result"
// and "connection" (1 with any internet reachability, else 0).
class AdAnalytics {
public:
    static void report(const std::string& event, const std::string& adType, const std::string& placement,
                       const std::string& result);
};

}  // namespace game
