#pragma once
#include <functional>
#include <string>

namespace wc {

// What a shown rewarded advertisement pays.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Notifications of rewarded advertisements, delivered on the main thread.
struct AdListener {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int errorCode)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit, int errorCode)> displayFailed;
    std::function<void(const std::string& unit, const AdReward& reward)> rewardReceived;
};

// An advertisement mediation service with rewarded advertisements. The engine ships a
// stand-in (StandInAds); a platform build can put a real service behind this interface.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // `onReady` runs once the service can load advertisements. The key is a setting and
    // is never written to a log.
    virtual void initialize(const std::string& sdkKey, std::function<void()> onReady) = 0;
    virtual bool isInitialized() const = 0;
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setAgeRestrictedUser(bool restricted) = 0;
    virtual void showDebugger() = 0;

    virtual void setListener(AdListener listener) = 0;
    virtual void loadRewarded(const std::string& unit) = 0;
    virtual bool isRewardedReady(const std::string& unit) const = 0;
    virtual void showRewarded(const std::string& unit, const std::string& placement) = 0;

    // Moves the service on; the services system calls it at each frame's start.
    virtual void update(float realDelta) = 0;
    // Forgets everything of this run (not its configuration).
    virtual void reset() = 0;
};

}  // namespace wc
