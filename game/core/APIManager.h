#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The run's rewarded-advertisement service: the first one of a run persists, starts the
// mediation service and keeps an advertisement loaded. When the service is ready the
// run's loading overlay goes.
class APIManager : public wc::Component {
public:
    using Callback = std::function<void()>;

    static APIManager* instance() { return instance_.get(); }
    static bool SdkInitialized() { return sdkInitialized_; }
    // The service exists, has started and has a rewarded advertisement loaded.
    static bool IsRewardedAdReady();
    // False, and no callback ever, when none is ready. Otherwise exactly one of the two
    // runs later: `onSuccess` when the reward is granted, `onFail` when the advertisement
    // closes without it or cannot be shown.
    static bool ShowRewardedAd(Callback onSuccess, Callback onFail, const std::string& placement);
    // Real seconds since a rewarded advertisement was last started.
    static float LastRewardedAdCallElapsedSec();
    static void resetStatics();

    void onCreate() override;

private:
    void startService();
    void onSdkReady();
    void requestAd();
    void finish(bool rewarded);

    Callback receivedRewardHandler_, rewardFailHandler_;
    std::string rewardedAdUnitId_;

    static inline wc::Ref<APIManager> instance_;
    static inline bool sdkInitialized_ = false;
    static inline float lastRewardedAdCallRealtime_ = -100000.f;
};

}  // namespace game
