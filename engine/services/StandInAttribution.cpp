/*
 * Keeps only flags and a counter for the attribution service: an init with both keys present opens
 * the gate for start, and reset closes it again.
 */
#include "engine/services/StandInAttribution.h"

#include "engine/core/Log.h"

namespace wc {

void StandInAttribution::init(const std::string& devKey, const std::string& appId, AttributionListener) {
    if (devKey.empty() || appId.empty()) {
        Log::error("attribution: the developer key or the app id is not set; attribution stays off");
        return;
    }
    inited_ = true;
}

void StandInAttribution::start() {
    if (!inited_) {
        Log::warn("attribution: start before a successful init is ignored");
        return;
    }
    // Counts each accepted call, so a second start gives 2 although nothing is logged again.
    ++starts_;
    if (started_) return;
    started_ = true;
    Log::info("attribution: started");
}

void StandInAttribution::reset() {
    debug_ = inited_ = started_ = false;
    starts_ = 0;
}

}  // namespace wc
