#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/EventAnalytics.h"

namespace wc {

// Events go to a buffer; flush() appends them, in order, to analytics.jsonl as
//   {"service": "events", "event": "level_start", "params": {...}, "frame": 12, "realtime": 0.2}
class LocalEventAnalytics final : public EventAnalytics {
public:
    void event(const std::string& name, const AnalyticsParams& params = {}) override;
    void flush() override;
    void reset() override { buffer_.clear(); }
    size_t buffered() const { return buffer_.size(); }

private:
    std::vector<nlohmann::ordered_json> buffer_;
};

}  // namespace wc
