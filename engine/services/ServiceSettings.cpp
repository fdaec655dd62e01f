/*
 * Reads the services file into a ServiceSettings, all or nothing: a file that is not a JSON
 * object, or one member that fails to read, gives the defaults for everything and one error line.
 */
#include "engine/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLoad.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace wc {

ServiceSettings ServiceSettings::load(const std::string& file) {
    ServiceSettings s;
    auto read = JsonLoad::readFile(file, "services", true);
    const nlohmann::json& j = read.value;
    if (!j.is_object()) {
        Log::error("services " + file + ": cannot be read as JSON; services run without keys");
        return s;
    }
    // Stands in for an absent section, because operator[] on a const JSON object must not be given
    // a missing key. It has to outlive the references below.
    const nlohmann::json none = nlohmann::json::object();
    const auto& ads = j.contains("ads") ? j["ads"] : none;
    const auto& attr = j.contains("attribution") ? j["attribution"] : none;
    const auto& consent = j.contains("consent") ? j["consent"] : none;
    std::string err;
    // Filled apart from `s`, so a bad showSeconds after a good sdkKey returns untouched defaults
    // rather than a half-read mix.
    ServiceSettings r;
    if (!readMember(ads, "sdkKey", r.adSdkKey, err) || !readMember(ads, "rewardedUnit", r.adRewardedUnit, err) ||
        !readMember(ads, "initSeconds", r.ads.initSeconds, err) || !readMember(ads, "loadSeconds", r.ads.loadSeconds, err) ||
        !readMember(ads, "showSeconds", r.ads.showSeconds, err) || !readMember(attr, "devKey", r.attributionDevKey, err) ||
        !readMember(attr, "appId", r.attributionAppId, err) ||
        !readMember(consent, "settingsButtonNeeded", r.consent.settingsButtonNeeded, err)) {
        Log::error("services " + file + ": " + err + "; services run without keys");
        return s;
    }
    return r;
}

}  // namespace wc
