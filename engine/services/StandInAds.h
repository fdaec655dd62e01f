#pragma once
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"

namespace wc {

// How the stand-in behaves; `failLoads` and `failDisplays` make it fail on purpose
// (tests, `--ads fail`).
struct StandInAdsConfig {
    float initSeconds = 0.5f;   // from initialize to ready
    float loadSeconds = 1.0f;   // from a load request to loaded (or failed)
    float showSeconds = 4.0f;   // the advertisement runs this long, then pays and closes
    bool failLoads = false;
    bool failDisplays = false;
};

// Our own advertisement service for desktop and tests. It "loads" after a delay and
// "shows" a full-screen overlay with a countdown and a close button: closing before the
// end gives no reward; running to the end pays, then closes. Every notification is
// delivered from update(), on the main thread, never from inside a call.
class StandInAds final : public AdMediation {
public:
    explicit StandInAds(const StandInAdsConfig& config = {});

    void initialize(const std::string& sdkKey, std::function<void()> onReady) override;
    bool isInitialized() const override { return ready_; }
    void setHasUserConsent(bool consent) override { consent_ = consent; }
    void setAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void showDebugger() override;
    void setListener(AdListener listener) override { listener_ = std::move(listener); }
    void loadRewarded(const std::string& unit) override;
    bool isRewardedReady(const std::string& unit) const override;
    void showRewarded(const std::string& unit, const std::string& placement) override;
    void update(float realDelta) override;
    void reset() override;

    StandInAdsConfig& config() { return config_; }
    bool hasUserConsent() const { return consent_; }

    // The overlay, for drawing and for the pointer.
    bool overlayVisible() const { return showing_; }
    float overlaySecondsLeft() const { return showLeft_; }
    const std::string& overlayPlacement() const { return placement_; }
    // The close button: ends the advertisement now, without a reward when it has not run out.
    void closeOverlay();
    // A tap on the advertisement itself.
    void clickOverlay();

    // Names of the notifications sent, in order ("loaded", "displayed", ...), this run.
    const std::vector<std::string>& sent() const { return sent_; }

private:
    struct Pending {
        float at;  // real seconds since the run began
        std::string event;
        std::string unit;
    };
    void queue(float delay, const std::string& event, const std::string& unit);
    void deliver(const Pending& p);

    StandInAdsConfig defaults_, config_;
    AdListener listener_;
    std::function<void()> onReady_;
    std::vector<Pending> pending_;
    std::vector<std::string> sent_;
    std::string loadedUnit_, loadingUnit_, showingUnit_, placement_;
    float clock_ = 0, showLeft_ = 0;
    bool ready_ = false, initializing_ = false, showing_ = false, consent_ = false, ageRestricted_ = false;
};

}  // namespace wc
