#pragma once
#include "engine/services/ProgressionAnalytics.h"

namespace wc {

// Each event is appended to analytics.jsonl at once as
//   {"service": "progression", "status": "start", "progression": "LEVEL3", "build": "8.8.1", ...}
class LocalProgressionAnalytics final : public ProgressionAnalytics {
public:
    void progression(ProgressionStatus status, const std::string& name) override;
    void setBuildVersion(const std::string& version) override { version_ = version; }
    const std::string& buildVersion() const override { return version_; }
    void reset() override { version_.clear(); }

private:
    std::string version_;
};

}  // namespace wc
