#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Starts the attribution service once consent and the advertisement service are done.
// The developer key and the app id are settings of the scene object (placeholders by
// default, WILDCALL_ATTRIBUTION_DEV_KEY and WILDCALL_ATTRIBUTION_APP_ID override them).
class TrackvaneManual : public wc::Component {
public:
    static TrackvaneManual* current() { return current_.get(); }
    // Set once the consent step is over: later objects start by themselves.
    static bool CanBeInitedAutomatic() { return canBeInitedAutomatic_; }
    // Starts the attribution service on `current`, after `initDelay` real seconds when
    // positive. A start still pending from an earlier call runs at once first.
    static void OnGDPRAndEtcComplete(float initDelay);
    static void resetStatics();

    std::string devKey = "placeholder-dev-key";
    std::string appID = "placeholder-app-id";
    bool isDebug = false;
    bool getConversionData = true;

    bool inited() const { return inited_; }
    // Once per component.
    void startService();

    void onCreate() override;
    void onStart() override;

private:
    bool inited_ = false;

    static inline wc::Ref<TrackvaneManual> current_;
    static inline bool canBeInitedAutomatic_ = false;
    static inline wc::Tween pendingStart_;
};

}  // namespace game
