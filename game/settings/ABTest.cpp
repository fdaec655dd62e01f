/*
 * One persistent instance draws an A/B group for the install and reuses it in later runs. The
 * first onCreate of a run compares the stored test version with its own, wipes the saves if they
 * differ, and only then reads or draws the group. That order matters: the wipe clears the stored
 * group too, so a new version leads to a new draw.
 */
#include "game/settings/ABTest.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "game/settings/GameSettings.h"

namespace game {

namespace {
const char* const kVersionKey = "LastABTestVer";
const char* const kGroupKey = "ABTestIdx";
}  // namespace

void ABTest::resetStatics() {
    instance_.reset();
    isFirstRun_ = true;
}

void ABTest::onCreate() {
    if (!instance_) {
        instance_.reset(this);
        // A store without a version, as on a first launch, is not wiped.
        if (wc::Prefs::hasKey(kVersionKey) && wc::Prefs::getString(kVersionKey) != ABTestVersion) GameSettings::wipeSaves();
        wc::Prefs::setString(kVersionKey, ABTestVersion);
        wc::Prefs::save();
        gameObject()->markPersistent();
    } else {
        wc::Engine::destroy(gameObject());
    }
    if (isFirstRun_) {
        isFirstRun_ = false;
        decideGroup();
    }
}

void ABTest::decideGroup() {
    if (wc::Prefs::hasKey(kGroupKey)) {
        curABTestID = wc::Prefs::getInt(kGroupKey);
    } else {
        curABTestID = wc::Random::range(0, int(ABTestSettings.size()));
        wc::Prefs::setInt(kGroupKey, curABTestID);
        wc::Prefs::save();
    }
    wc::Services::progression().setBuildVersion(trackingVersion());
}

// Group 0 on base "8.8" gives "8.8.1". The 1LL widens the sum, so a stored INT_MAX does not
// overflow.
std::string ABTest::trackingVersion() const { return baseProgstatVersion + "." + std::to_string(curABTestID + 1LL); }

std::optional<std::string> ABTest::GetTrackingVersion() {
    if (!instance_) return std::nullopt;
    return instance_->trackingVersion();
}

const ABTestSetting* ABTest::curABTestSetting() const {
    // The stored index is not checked when it is read, so one outside the present list ends here
    // as null.
    if (curABTestID < 0 || curABTestID >= int(ABTestSettings.size())) return nullptr;
    return &ABTestSettings[size_t(curABTestID)];
}

void ABTest::clearABTest() { GameSettings::wipeSaves(); }

void ABTest::nextABTest() {
    GameSettings::wipeSaves();
    // With three groups, 2 wraps to 0. The new index is written after the wipe, which would
    // otherwise delete it.
    curABTestID = curABTestID < int(ABTestSettings.size()) - 1 ? curABTestID + 1 : 0;
    wc::Prefs::setInt(kGroupKey, curABTestID);
    wc::Prefs::save();
}

}  // namespace game
