/*
 * Starts the attribution service once permission is given, whichever comes first. If the object
 * starts after permission, its own start does it; if it already exists, the permission call does,
 * at once or after a delay. Both paths end in startService, which acts once per object.
 */
#include "game/services/TrackvaneManual.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "game/services/EnvSetting.h"

namespace game {

namespace {
std::string describe(const wc::AttributionData& data) {
    std::string s;
    // Joins the pairs into one line: a=1 and b=2 give "a=1, b=2".
    for (auto& [k, v] : data) s += (s.empty() ? "" : ", ") + k + "=" + v;
    return s;
}
}  // namespace

void TrackvaneManual::onCreate() {
    current_ = this;
    EnvSetting::apply(devKey, "WILDCALL_ATTRIBUTION_DEV_KEY");
    EnvSetting::apply(appID, "WILDCALL_ATTRIBUTION_APP_ID");
}

void TrackvaneManual::onStart() {
    if (canBeInitedAutomatic_) startService();
}

void TrackvaneManual::OnGDPRAndEtcComplete(float initDelay) {
    canBeInitedAutomatic_ = true;
    // A start still waiting from an earlier call is completed and dropped, so at most one is held.
    pendingStart_.complete();
    pendingStart_ = {};
    if (initDelay > 0) {
        pendingStart_ = wc::Tweens::delayedCall(initDelay, [] {
            // The object is looked up when the delay ends, not when it begins, since it may have
            // changed or gone meanwhile.
            if (TrackvaneManual* t = current_.get()) t->startService();
        });
        return;
    }
    if (TrackvaneManual* t = current_.get()) t->startService();
}

void TrackvaneManual::startService() {
    if (inited_) return;
    inited_ = true;
    wc::Attribution& a = wc::Services::attribution();
    a.setDebugLog(isDebug);
    wc::AttributionListener l;
    // Without this setting the listener stays empty and no attribution results are logged.
    if (getConversionData) {
        l.conversionData = [](const wc::AttributionData& d) { wc::Log::info("attribution: conversion data " + describe(d)); };
        l.conversionDataFailed = [](const std::string& e) { wc::Log::info("attribution: conversion data failed: " + e); };
        l.appOpenAttribution = [](const wc::AttributionData& d) { wc::Log::info("attribution: app open " + describe(d)); };
        l.appOpenAttributionFailed = [](const std::string& e) { wc::Log::info("attribution: app open failed: " + e); };
    }
    a.init(devKey, appID, std::move(l));
    a.start();
}

void TrackvaneManual::resetStatics() {
    current_.reset();
    canBeInitedAutomatic_ = false;
    pendingStart_ = {};
}

}  // namespace game
