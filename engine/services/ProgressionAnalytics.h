#pragma once
#include <string>

namespace wc {

enum class ProgressionStatus { Start, Complete, Fail };

// A progression analytics service: start, complete and fail events with one progression
// name, tagged with the build version it was told. The engine's own
// (LocalProgressionAnalytics) writes to analytics.jsonl.
class ProgressionAnalytics {
public:
    virtual ~ProgressionAnalytics() = default;
    virtual void progression(ProgressionStatus status, const std::string& name) = 0;
    void start(const std::string& name) { progression(ProgressionStatus::Start, name); }
    void complete(const std::string& name) { progression(ProgressionStatus::Complete, name); }
    void fail(const std::string& name) { progression(ProgressionStatus::Fail, name); }
    virtual void setBuildVersion(const std::string& version) = 0;
    virtual const std::string& buildVersion() const = 0;
    virtual void reset() = 0;
};

}  // namespace wc
