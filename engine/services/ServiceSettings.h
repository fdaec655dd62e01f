#pragma once
#include <string>

#include "engine/services/StandInAds.h"
#include "engine/services/StandInConsent.h"

namespace wc {

// Keys, ids and stand-in timings of the outside services, from content/services.json:
//   { "ads": { "sdkKey": "...", "rewardedUnit": "...", "initSeconds": 0.5, "loadSeconds": 1,
//              "showSeconds": 4 },
//     "attribution": { "devKey": "...", "appId": "..." },
//     "consent": { "settingsButtonNeeded": true } }
// Keys are read from here rather than built into the code; none is ever logged.
struct ServiceSettings {
    std::string adSdkKey;
    std::string adRewardedUnit;
    std::string attributionDevKey;
    std::string attributionAppId;
    StandInAdsConfig ads;
    StandInConsentConfig consent;

    // Defaults (and one log line) when the file is missing or bad.
    static ServiceSettings load(const std::string& file);
};

}  // namespace wc
