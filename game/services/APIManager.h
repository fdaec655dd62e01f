#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/AdMediation.h"

namespace game {

// The run's rewarded-advertisement service. The first one of a run persists: it lets the
// consent package ask first, then starts the mediation service; once that is ready the
// loading overlay goes, attribution starts and a rewarded advertisement is kept loaded.
// Screens offer rewards through the static facade, which does nothing without a service.
// The SDK key and the unit id are settings (placeholders by default; the variables
// WILDCALL_AD_SDK_KEY and WILDCALL_AD_REWARDED_UNIT override them) and never logged.
class APIManager : public wc::Component {
public:
    using Callback = std::function<void()>;

    static APIManager* instance() { return instance_.get(); }
    static bool active() { return instance_.get() != nullptr; }
    // The mediation service has reported ready; never cleared in a run.
    static bool SdkInitialized() { return sdkInitialized_; }
    // The service exists, has started and has a rewarded advertisement loaded.
    static bool IsRewardedAdReady();
    // False, and no callback ever, when none is ready. Otherwise at most one of the two
    // runs later: `onSuccess` when the reward is granted, `onFail` when the advertisement
    // closes without it or cannot be shown.
    static bool ShowRewardedAd(Callback onSuccess, Callback onFail, const std::string& trackPlacement);
    // Real seconds since a rewarded advertisement was last started (huge before the first).
    static float LastRewardedAdCallElapsedSec();
    static void StartClicksBlocker();
    static void StopClicksBlocker();
    // The game asks for consent through the consent package only.
    static bool AppliesConsestDialog() { return false; }
    static bool IsAdORRewardedActive();
    static void resetStatics();

    bool USE_MEDIATION_DEBUGGER = false;
    std::string SDKKey = "placeholder-sdk-key";
    std::string rewardedAdUnitIdAndroid = "placeholder-rewarded-unit";

    const std::string& rewardedAdUnitId() const { return rewardedAdUnitId_; }
    const std::string& curTrackPlacement() const { return curTrackPlacement_; }
    int retryAttemptRewAdd() const { return retryAttemptRewAdd_; }
    wc::GameObject* clicksBlockerObj() const { return clicksBlockerObj_.get(); }
    bool clicksBlocked() const { return clicksBlocked_; }

    void onCreate() override;
    void onUpdate() override;

private:
    void startService();
    void buildClicksBlocker();
    void onSdkReady();
    wc::AdListener adListener();
    void requestAd();
    wc::Routine retryLoop();
    wc::Routine loadAfter(float seconds);
    bool showRewardedAd(Callback onSuccess, Callback onFail, const std::string& trackPlacement);
    void onAdLoadFailed();
    void onAdDisplayed();
    void onAdRewarded();
    void onAdHidden();
    void onAdDisplayFailed();
    // Closed or not shown: the failure callback, if still set, runs after both are
    // forgotten, so a new request made from inside it keeps its own.
    void endAd();
    void reportWatch(bool cancelled);
    void startClicksBlocker();
    void stopClicksBlocker();
    wc::Routine hideClicksBlockerLater();

    std::string rewardedAdUnitId_;
    std::string curTrackPlacement_;
    std::string curAdType_;
    bool wasAdClick_ = false;
    Callback receivedRewardHandler_, rewardFailHandler_;
    bool isAdORRewardedActive_ = false;
    int retryAttemptRewAdd_ = 0;
    float elapsedCheckLoadInter_ = 0;
    wc::Ref<wc::GameObject> clicksBlockerObj_;
    bool clicksBlocked_ = false;
    wc::RoutineId clicksBlockerTimer_ = -1;

    static inline wc::Ref<APIManager> instance_;
    static inline bool sdkInitialized_ = false;
    static inline double lastRewardedAdCallRealtime_ = -100000.0;
};

}  // namespace game
