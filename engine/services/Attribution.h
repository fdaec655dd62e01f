#pragma once
#include <functional>
#include <map>
#include <string>

namespace wc {

using AttributionData = std::map<std::string, std::string>;

// Notifications of an attribution service, on the main thread.
struct AttributionListener {
    std::function<void(const AttributionData&)> conversionData;
    std::function<void(const std::string& error)> conversionDataFailed;
    std::function<void(const AttributionData&)> appOpenAttribution;
    std::function<void(const std::string& error)> appOpenAttributionFailed;
};

// An install attribution service. The developer key and app id are settings and are
// never written to a log.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void setDebugLog(bool on) = 0;
    // `listener` empty: no conversion data is asked for.
    virtual void init(const std::string& devKey, const std::string& appId, AttributionListener listener = {}) = 0;
    virtual void start() = 0;
    virtual bool started() const = 0;
    virtual void reset() = 0;
};

}  // namespace wc
