/*
 * Runs rewarded advertisements through the mediation service. Creation sets up the listener and
 * starts the service, the ready callback loads the first advertisement, and a show stores two
 * handlers that the listener events later settle through finish.
 */
#include "game/core/APIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/core/GameStartLoadingOverlay.h"

namespace game {

void APIManager::onCreate() {
    // A second copy destroys its whole object and returns before it can replace the listener or
    // start the service again.
    if (instance_) {
        wc::Engine::destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->markPersistent();
    startService();
}

void APIManager::startService() {
    rewardedAdUnitId_ = wc::Services::settings().adRewardedUnit;
    wc::AdListener l;
    l.rewardReceived = [](const std::string&, const wc::AdReward&) {
        // The instance is looked up when the event arrives instead of being captured, so an event
        // after resetStatics finds null and does nothing.
        if (APIManager* a = instance_.get()) a->finish(true);
    };
    l.hidden = [](const std::string&) {
        if (APIManager* a = instance_.get()) a->finish(false);
    };
    l.displayFailed = [](const std::string&, int) {
        if (APIManager* a = instance_.get()) a->finish(false);
    };
    wc::AdMediation& ads = wc::Services::ads();
    ads.setListener(std::move(l));
    ads.setAgeRestrictedUser(false);
    ads.initialize(wc::Services::settings().adSdkKey, [] {
        if (APIManager* a = instance_.get()) a->onSdkReady();
    });
}

void APIManager::onSdkReady() {
    sdkInitialized_ = true;
    GameStartLoadingOverlay::Deactivate();
    requestAd();
}

void APIManager::requestAd() {
    if (!wc::Services::ads().isRewardedReady(rewardedAdUnitId_)) wc::Services::ads().loadRewarded(rewardedAdUnitId_);
}

bool APIManager::IsRewardedAdReady() {
    APIManager* a = instance_.get();
    return a && sdkInitialized_ && wc::Services::ads().isRewardedReady(a->rewardedAdUnitId_);
}

bool APIManager::ShowRewardedAd(Callback onSuccess, Callback onFail, const std::string& placement) {
    APIManager* a = instance_.get();
    if (!a || !IsRewardedAdReady()) return false;
    // The handlers are stored before the show call, so an event raised during that call already
    // finds them.
    a->receivedRewardHandler_ = std::move(onSuccess);
    a->rewardFailHandler_ = std::move(onFail);
    wc::Services::ads().showRewarded(a->rewardedAdUnitId_, placement);
    lastRewardedAdCallRealtime_ = wc::Time::realtimeSinceStartup();
    return true;
}

// The reward or the close ends a request: one callback, then both are forgotten.
void APIManager::finish(bool rewarded) {
    // The handler is moved out and both slots are cleared before it runs, so it may start a new
    // request without losing that request's handlers. When a close follows a reward, the slots are
    // empty and no failure is reported.
    Callback cb = rewarded ? std::move(receivedRewardHandler_) : std::move(rewardFailHandler_);
    receivedRewardHandler_ = nullptr;
    rewardFailHandler_ = nullptr;
    // A reward does not load the next advertisement; the close that follows it does.
    if (!rewarded) requestAd();
    if (cb) cb();
}

float APIManager::LastRewardedAdCallElapsedSec() {
    // Before any show the stored time is -100000, so at 5 seconds of run time this gives 100005,
    // which reads as long ago.
    return wc::Time::realtimeSinceStartup() - lastRewardedAdCallRealtime_;
}

void APIManager::resetStatics() {
    instance_.reset();
    sdkInitialized_ = false;
    lastRewardedAdCallRealtime_ = -100000.f;
}

}  // namespace game
