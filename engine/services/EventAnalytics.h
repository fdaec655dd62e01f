#pragma once
#include <string>

#include "engine/services/AnalyticsParams.h"

namespace wc {

// An event analytics service: named events with ordered named values, buffered until
// flushed. The engine's own (LocalEventAnalytics) writes to analytics.jsonl.
class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    virtual void event(const std::string& name, const AnalyticsParams& params = {}) = 0;
    virtual void flush() = 0;
    virtual void reset() = 0;  // drops what this run left unflushed
};

}  // namespace wc
