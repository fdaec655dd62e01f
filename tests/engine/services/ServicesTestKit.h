#pragma once
#include <string>
#include <vector>

#include "engine/services/ServicesModule.h"
#include "engine/services/StandInAds.h"
#include "engine/services/StandInConsent.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

struct AdRecorder;

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installServices({});
    }
    StandInAds& ads() { return *Services::standInAds(); }
    StandInConsent& consent() { return *Services::standInConsent(); }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    // Starts the advertisement service (listening with `rec` when given) and waits for
    // one advertisement of "unit" to load, or to fail.
    void startAndLoad(AdRecorder* rec);
};

// Names of the advertisement notifications a listener received, in order.
struct AdRecorder {
    std::vector<std::string> got;
    AdListener listener() {
        AdListener l;
        l.loaded = [this](const std::string&) { got.push_back("loaded"); };
        l.loadFailed = [this](const std::string&, int) { got.push_back("loadFailed"); };
        l.displayed = [this](const std::string&) { got.push_back("displayed"); };
        l.clicked = [this](const std::string&) { got.push_back("clicked"); };
        l.hidden = [this](const std::string&) { got.push_back("hidden"); };
        l.displayFailed = [this](const std::string&, int) { got.push_back("displayFailed"); };
        l.rewardReceived = [this](const std::string&, const AdReward&) { got.push_back("rewardReceived"); };
        return l;
    }
};

inline void ServicesTest::startAndLoad(AdRecorder* rec) {
    if (rec) Services::ads().setListener(rec->listener());
    Services::ads().initialize("key", [] {});
    seconds(0.6f);
    Services::ads().loadRewarded("unit");
    seconds(1.1f);
}

}  // namespace wc::test
