/*
 * Simulates a rewarded advertisement service with a clock that moves only in update(). Requests
 * change the state and queue named notifications with a due time; update() takes those due and
 * deliver() passes them to the listener. The order for a caller is initialize, wait for ready,
 * load, wait for loaded, then show. The end of a full showing skips the queue and is delivered by
 * update() itself.
 */
#include "engine/services/StandInAds.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace wc {

namespace {
constexpr int kNoFill = -1;
}

StandInAds::StandInAds(const StandInAdsConfig& config) : defaults_(config), config_(config) {}

void StandInAds::initialize(const std::string& sdkKey, std::function<void()> onReady) {
    if (sdkKey.empty()) {
        Log::error("ads: no SDK key is set; advertisements stay off");
        return;
    }
    onReady_ = std::move(onReady);
    // A repeated call while starting replaces the callback but does not queue a second "ready" or
    // restart the delay.
    if (ready_ || initializing_) return;
    initializing_ = true;
    Log::info("ads: starting the stand-in advertisement service");
    queue(config_.initSeconds, "ready", "");
}

void StandInAds::showDebugger() {
    Log::info(std::string("ads: stand-in service, ") + (ready_ ? "ready" : "not ready") + ", " +
              (loadedUnit_.empty() ? "nothing loaded" : "an advertisement loaded") + ", consent " +
              (consent_ ? "given" : "not given") + (config_.failLoads ? ", failing loads" : "") +
              (config_.failDisplays ? ", failing displays" : ""));
}

void StandInAds::loadRewarded(const std::string& unit) {
    if (!ready_) {
        Log::debug("ads: load asked before the service is ready");
        return;
    }
    if (unit == loadedUnit_ || unit == loadingUnit_) return;
    loadingUnit_ = unit;
    // The outcome is fixed when the load is asked for; changing failLoads later does not alter one
    // already queued.
    queue(config_.loadSeconds, config_.failLoads || unit.empty() ? "loadFailed" : "loaded", unit);
}

// An empty loadedUnit_ means nothing is loaded, so without the empty check an empty unit would
// count as ready.
bool StandInAds::isRewardedReady(const std::string& unit) const { return ready_ && !unit.empty() && unit == loadedUnit_; }

void StandInAds::showRewarded(const std::string& unit, const std::string& placement) {
    if (showing_ || config_.failDisplays || !isRewardedReady(unit)) {
        queue(0, "displayFailed", unit);
        return;
    }
    loadedUnit_.clear();  // one load, one show
    showingUnit_ = unit;
    placement_ = placement;
    showLeft_ = config_.showSeconds;
    showing_ = true;
    queue(0, "displayed", unit);
}

void StandInAds::closeOverlay() {
    if (!showing_) return;
    showing_ = false;
    // No reward is queued, and with showing_ off update() no longer reaches the code that pays.
    queue(0, "hidden", showingUnit_);
}

void StandInAds::clickOverlay() {
    if (showing_) queue(0, "clicked", showingUnit_);
}

void StandInAds::queue(float delay, const std::string& event, const std::string& unit) {
    pending_.push_back({clock_ + std::max(0.f, delay), event, unit});
    // The stable sort keeps notifications with the same due time in the order they were queued,
    // such as "displayed" before "clicked".
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
}

void StandInAds::deliver(const Pending& p) {
    sent_.push_back(p.event);
    const std::string& u = p.unit;
    // State changes before the callback in each case, so the ready callback can ask for a load and
    // the loaded handler can show at once.
    if (p.event == "ready") {
        ready_ = true;
        initializing_ = false;
        Log::info("ads: ready");
        if (onReady_) onReady_();
    } else if (p.event == "loaded") {
        if (loadingUnit_ == u) loadingUnit_.clear();
        loadedUnit_ = u;
        if (listener_.loaded) listener_.loaded(u);
    } else if (p.event == "loadFailed") {
        if (loadingUnit_ == u) loadingUnit_.clear();
        if (listener_.loadFailed) listener_.loadFailed(u, kNoFill);
    } else if (p.event == "displayed") {
        if (listener_.displayed) listener_.displayed(u);
    } else if (p.event == "displayFailed") {
        if (listener_.displayFailed) listener_.displayFailed(u, kNoFill);
    } else if (p.event == "clicked") {
        if (listener_.clicked) listener_.clicked(u);
    } else if (p.event == "rewardReceived") {
        if (listener_.rewardReceived) listener_.rewardReceived(u, AdReward{"reward", 1});
    } else if (p.event == "hidden") {
        if (listener_.hidden) listener_.hidden(u);
    }
}

void StandInAds::update(float realDelta) {
    clock_ += std::max(0.f, realDelta);
    // Handlers may queue more (a new load after a close): take the due ones first.
    std::vector<Pending> due;
    // A notification queued by a handler with no delay is already due, but it waits for the next
    // update(), so handlers that queue more cannot loop here.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.at <= clock_; });
    due.assign(pending_.begin(), split);
    pending_.erase(pending_.begin(), split);
    for (auto& p : due) deliver(p);
    if (!showing_) return;
    // With showSeconds 4 and updates of 0.5, the eighth update brings this to 0 and pays.
    showLeft_ -= realDelta;
    if (showLeft_ > 0) return;
    showLeft_ = 0;
    // Cleared before the handlers run, so they find the overlay already gone; the reward is sent
    // before "hidden".
    showing_ = false;
    deliver({clock_, "rewardReceived", showingUnit_});
    deliver({clock_, "hidden", showingUnit_});
}

void StandInAds::reset() {
    // Undoes changes made through config(), while the values given to the constructor stay.
    config_ = defaults_;
    listener_ = {};
    onReady_ = nullptr;
    // The queue must go together with the clock: an entry due at 12 would otherwise wait 12
    // seconds into the new run.
    pending_.clear();
    sent_.clear();
    loadedUnit_.clear();
    loadingUnit_.clear();
    showingUnit_.clear();
    placement_.clear();
    clock_ = showLeft_ = 0;
    ready_ = initializing_ = showing_ = consent_ = ageRestricted_ = false;
}

}  // namespace wc
