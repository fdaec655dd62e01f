#pragma once
#include "engine/services/Attribution.h"

namespace wc {

// Records that it was set up and started; being offline by nature, it reports no
// conversion data.
class StandInAttribution final : public Attribution {
public:
    void setDebugLog(bool on) override { debug_ = on; }
    void init(const std::string& devKey, const std::string& appId, AttributionListener listener = {}) override;
    void start() override;
    bool started() const override { return started_; }
    void reset() override;

    bool initialized() const { return inited_; }
    int startCount() const { return starts_; }
    bool debugLog() const { return debug_; }

private:
    bool debug_ = false, inited_ = false, started_ = false;
    int starts_ = 0;
};

}  // namespace wc
