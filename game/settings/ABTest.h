#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/settings/ABTestSetting.h"

namespace game {

// Puts the install in an A/B group, kept in the preference store and reported to the
// progression analytics service in its build version. A changed test version wipes every
// save, so the scene must create this before anything reads the counters or the roster.
class ABTest : public wc::Component {
public:
    std::string ABTestVersion = "1.0.0";
    std::string baseProgstatVersion = "8.8";
    int curABTestID = 0;
    std::vector<ABTestSetting> ABTestSettings;

    static ABTest* instance() { return instance_.get(); }
    static bool active() { return instance_.get() != nullptr; }
    // The base version, a point and the group counted from 1; nullopt without an instance.
    static std::optional<std::string> GetTrackingVersion();
    static void clearABTest();
    const ABTestSetting* curABTestSetting() const;
    // Wipes the saves and moves to the next group (the version already reported stays).
    void nextABTest();
    static void resetStatics();

    void onCreate() override;

private:
    void decideGroup();
    std::string trackingVersion() const;

    static inline wc::Ref<ABTest> instance_;
    static inline bool isFirstRun_ = true;
};

}  // namespace game
