/*
 * Runs the rewarded advertisement from consent to reward for one persistent object. Start-up is a
 * chain of callbacks: consent answer, mediation initialization, then the listener, the first load
 * and the retry loop. A show request stores its two callbacks and its placement, and the
 * listener's notifications consume them, so one advertisement is tracked at a time. An invisible
 * cover blocks touches between the request and the display, with a timer as fallback. The static
 * calls go through the registered instance and cope with its absence.
 */
#include "game/services/APIManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/services/AdAnalytics.h"
#include "game/services/EnvSetting.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/services/TrackvaneManual.h"

namespace game {

namespace {
constexpr const char* kRewarded = "rewarded";
constexpr float kCheckLoadInterval = 4;   // game seconds
constexpr float kRetryLoopInterval = 5;   // real seconds
constexpr float kClicksBlockerTime = 2;   // real seconds
constexpr int kClicksBlockerOrder = 990;
}  // namespace

// --- creation and start ---

void APIManager::onCreate() {
    // A reloaded scene can bring a second object. It lowers the first one's blocker and goes away
    // before it touches any setting or starts the service again.
    if (APIManager* first = instance_.get()) {
        first->stopClicksBlocker();
        wc::Engine::destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->markPersistent();
    // The overrides must come before startService, which copies the unit id and later hands over
    // the key.
    EnvSetting::apply(SDKKey, "WILDCALL_AD_SDK_KEY");
    EnvSetting::apply(rewardedAdUnitIdAndroid, "WILDCALL_AD_REWARDED_UNIT");
    startService();
}

void APIManager::startService() {
    rewardedAdUnitId_ = rewardedAdUnitIdAndroid;
    buildClicksBlocker();
    wc::Services::ads().setAgeRestrictedUser(false);
    // The callbacks hold a reference and test it, because the answers can arrive after this object
    // is gone.
    wc::Ref<APIManager> self(this);
    // The mediation service starts only once the consent package has an answer.
    wc::Services::consent().requestConsent([self] {
        if (!self) return;
        wc::Services::ads().initialize(self->SDKKey, [self] {
            if (self) self->onSdkReady();
        });
    });
}

void APIManager::buildClicksBlocker() {
    if (clicksBlockerObj_) return;
    wc::GameObject* go = wc::GameObject::create("APIManager_ClicksBlocker", gameObject()->scene());
    go->setParent(gameObject(), false);
    wc::Canvas* canvas = go->addComponent<wc::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kClicksBlockerOrder);
    go->addComponent<wc::UIRaycaster>();
    go->addComponent<wc::CanvasGroup>();
    wc::GameObject* cover = wc::GameObject::create("Cover", gameObject()->scene());
    cover->setParent(go, false);
    wc::RectTransform* r = wc::RectTransform::of(cover);
    // Anchors at opposite corners with no extra size stretch the cover over its whole parent, and
    // zero alpha keeps it invisible.
    r->setAnchors({0, 0}, {1, 1});
    r->setSizeDelta({0, 0});
    r->setAnchoredPosition({0, 0});
    cover->addComponent<wc::Image>()->setColor(wc::Color(0, 0, 0, 0));
    go->setActive(false);
    clicksBlockerObj_ = go;
}

void APIManager::onSdkReady() {
    // The consent answer is passed on before the first load is requested.
    wc::Services::ads().setHasUserConsent(wc::Services::consent().hasUserConsent());
    sdkInitialized_ = true;
    GameStartLoadingOverlay::Deactivate();
    if (USE_MEDIATION_DEBUGGER) wc::Services::ads().showDebugger();
    // The listener is in place before the first load, so that load's result already reaches the
    // retry counter.
    wc::Services::ads().setListener(adListener());
    wc::Services::ads().loadRewarded(rewardedAdUnitId_);
    startRoutine(retryLoop());
    TrackvaneManual::OnGDPRAndEtcComplete(0);
}

wc::AdListener APIManager::adListener() {
    wc::Ref<APIManager> self(this);
    wc::AdListener l;
    l.loaded = [self](const std::string&) {
        if (self) self->retryAttemptRewAdd_ = 0;
    };
    l.loadFailed = [self](const std::string&, int) {
        if (self) self->onAdLoadFailed();
    };
    l.displayed = [self](const std::string&) {
        if (self) self->onAdDisplayed();
    };
    l.clicked = [self](const std::string&) {
        if (self) self->wasAdClick_ = true;
    };
    l.hidden = [self](const std::string&) {
        if (self) self->onAdHidden();
    };
    l.displayFailed = [self](const std::string&, int) {
        if (self) self->onAdDisplayFailed();
    };
    l.rewardReceived = [self](const std::string&, const wc::AdReward&) {
        if (self) self->onAdRewarded();
    };
    return l;
}

// --- keeping an advertisement loaded ---

void APIManager::requestAd() {
    if (!wc::Services::ads().isRewardedReady(rewardedAdUnitId_)) wc::Services::ads().loadRewarded(rewardedAdUnitId_);
}

// Waits in real time, so it keeps checking even when game time stands still. It never ends by
// itself and is started once the service is ready.
wc::Routine APIManager::retryLoop() {
    while (true) {
        co_await wc::wait::realSeconds(kRetryLoopInterval);
        requestAd();
    }
}

wc::Routine APIManager::loadAfter(float seconds) {
    co_await wc::wait::seconds(seconds);
    wc::Services::ads().loadRewarded(rewardedAdUnitId_);
}

void APIManager::onUpdate() {
    // A second object lives until the frame's end; only the service keeps ads loaded.
    if (!sdkInitialized_ || instance_.get() != this) return;
    elapsedCheckLoadInter_ += wc::Time::deltaTime();
    if (elapsedCheckLoadInter_ <= kCheckLoadInterval) return;
    requestAd();
    // The count restarts from zero after a check, so the next one comes once more than 4 further
    // game seconds have added up.
    elapsedCheckLoadInter_ = 0;
}

void APIManager::onAdLoadFailed() {
    ++retryAttemptRewAdd_;
    // The wait doubles with each failure in a row: 2 seconds after the first, 4 after the second,
    // 8 after the third. A successful load sets the counter back to 0.
    startRoutine(loadAfter(std::pow(2.f, float(retryAttemptRewAdd_))));
}

// --- showing ---

bool APIManager::IsRewardedAdReady() {
    APIManager* a = instance_.get();
    return a && sdkInitialized_ && wc::Services::ads().isRewardedReady(a->rewardedAdUnitId_);
}

bool APIManager::ShowRewardedAd(Callback onSuccess, Callback onFail, const std::string& trackPlacement) {
    APIManager* a = instance_.get();
    if (!a) {
        AdAnalytics::report("video_ads_available", kRewarded, trackPlacement, "not_available");
        return false;
    }
    return a->showRewardedAd(std::move(onSuccess), std::move(onFail), trackPlacement);
}

bool APIManager::showRewardedAd(Callback onSuccess, Callback onFail, const std::string& trackPlacement) {
    const bool ready = IsRewardedAdReady();
    // Availability is reported for every request, including those that are then refused.
    AdAnalytics::report("video_ads_available", kRewarded, trackPlacement, ready ? "success" : "not_available");
    // A request that finds nothing ready leaves the pending advertisement's callbacks and
    // report alone: its own callbacks must never run.
    if (!ready) return false;
    curTrackPlacement_ = trackPlacement;
    curAdType_ = kRewarded;
    receivedRewardHandler_ = std::move(onSuccess);
    rewardFailHandler_ = std::move(onFail);
    AdAnalytics::report("video_ads_started", kRewarded, trackPlacement, "start");
    // Marks the span from the request until the advertisement is displayed or ends; it is already
    // false again while the advertisement is on screen.
    isAdORRewardedActive_ = true;
    wc::Services::ads().showRewarded(rewardedAdUnitId_, "");
    lastRewardedAdCallRealtime_ = wc::Time::realtimeAsDouble();
    startClicksBlocker();
    return true;
}

float APIManager::LastRewardedAdCallElapsedSec() {
    // Before the first show the stored time is -100000, so the result is at least 100000 seconds.
    return float(wc::Time::realtimeAsDouble() - lastRewardedAdCallRealtime_);
}

bool APIManager::IsAdORRewardedActive() {
    APIManager* a = instance_.get();
    return a && a->isAdORRewardedActive_;
}

// --- notifications of the shown advertisement ---

void APIManager::onAdDisplayed() {
    stopClicksBlocker();
    isAdORRewardedActive_ = false;
}

void APIManager::onAdRewarded() {
    reportWatch(false);
    // Both callbacks are cleared before the reward runs. The close notification that follows then
    // finds no failure callback, and a new request made inside the reward callback keeps its own.
    Callback success = std::move(receivedRewardHandler_);
    receivedRewardHandler_ = nullptr;
    rewardFailHandler_ = nullptr;
    if (success) success();
}

void APIManager::onAdHidden() {
    // After a reward the placement is already cleared, so this reports nothing; without one it
    // reports "canceled".
    reportWatch(true);
    endAd();
}

void APIManager::onAdDisplayFailed() { endAd(); }

void APIManager::endAd() {
    Callback fail = std::move(rewardFailHandler_);
    rewardFailHandler_ = nullptr;
    receivedRewardHandler_ = nullptr;
    // The next load is requested before the failure callback, which runs last, when the blocker is
    // down and the active flag is cleared.
    requestAd();
    stopClicksBlocker();
    isAdORRewardedActive_ = false;
    if (fail) fail();
}

void APIManager::reportWatch(bool cancelled) {
    // An empty placement means there is nothing left to report; clearing it below limits each
    // shown advertisement to one watch report.
    if (curTrackPlacement_.empty()) return;
    // Cancelling outranks a click: an advertisement that was clicked but closed without a reward
    // counts as "canceled".
    const char* result = cancelled ? "canceled" : wasAdClick_ ? "clicked" : "watched";
    AdAnalytics::report("video_ads_watch", curAdType_, curTrackPlacement_, result);
    wasAdClick_ = false;
    curTrackPlacement_.clear();
    curAdType_.clear();
}

// --- touch blocker ---

void APIManager::StartClicksBlocker() {
    if (APIManager* a = instance_.get()) a->startClicksBlocker();
}

void APIManager::StopClicksBlocker() {
    if (APIManager* a = instance_.get()) a->stopClicksBlocker();
}

void APIManager::startClicksBlocker() {
    wc::GameObject* go = clicksBlockerObj_.get();
    if (!go) return;
    // Drops the earlier countdown, so a repeated start gets the full 2 seconds and is not cut
    // short by the old timer.
    stopRoutine(clicksBlockerTimer_);
    go->setActive(true);
    clicksBlocked_ = true;
    clicksBlockerTimer_ = startRoutine(hideClicksBlockerLater());
}

void APIManager::stopClicksBlocker() {
    wc::GameObject* go = clicksBlockerObj_.get();
    if (!go) return;
    stopRoutine(clicksBlockerTimer_);
    clicksBlockerTimer_ = -1;
    go->setActive(false);
    clicksBlocked_ = false;
}

// A routine rather than a tween: a level's end kills every tween, and the blocker must
// never stay up.
wc::Routine APIManager::hideClicksBlockerLater() {
    co_await wc::wait::realSeconds(kClicksBlockerTime);
    // Forgets the id first, so that stopClicksBlocker does not try to stop the routine it is being
    // called from.
    clicksBlockerTimer_ = -1;
    stopClicksBlocker();
}

void APIManager::resetStatics() {
    instance_.reset();
    sdkInitialized_ = false;
    lastRewardedAdCallRealtime_ = -100000.0;
}

}  // namespace game
