#include "engine/services/StandInAds.h"

#include <gtest/gtest.h>

#include "tests/engine/services/ServicesTestKit.h"

namespace wc::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(ServicesTest, RewardedAdLoadsShowsPaysAndCloses) {
    AdRecorder rec;
    int ready = 0;
    Services::ads().setListener(rec.listener());
    Services::ads().initialize("key", [&ready] { ++ready; });
    Services::ads().loadRewarded("unit");  // too early: ignored
    EXPECT_FALSE(Services::ads().isInitialized());
    seconds(0.6f);
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(Services::ads().isInitialized());
    Services::ads().loadRewarded("unit");
    seconds(0.5f);
    // This also proves that the early load was ignored. It would have had 0.6 + 0.5 = 1.1 s by
    // now, the time within which a load finishes.
    EXPECT_FALSE(Services::ads().isRewardedReady("unit"));
    seconds(0.6f);
    EXPECT_TRUE(Services::ads().isRewardedReady("unit"));
    EXPECT_FALSE(Services::ads().isRewardedReady("other"));
    EXPECT_EQ(rec.got, (Events{"loaded"}));

    Services::ads().showRewarded("unit", "revive");
    EXPECT_TRUE(rec.got.size() == 1);  // nothing arrives from inside the call
    EXPECT_TRUE(ads().overlayVisible());
    EXPECT_EQ(ads().overlayPlacement(), "revive");
    // Showing uses the loaded advertisement up, so another load is needed before the next show.
    EXPECT_FALSE(Services::ads().isRewardedReady("unit"));
    step();
    EXPECT_EQ(rec.got, (Events{"loaded", "displayed"}));
    // Together with the step above this is just over 3.8 s, and the overlay is still up. The 0.3 s
    // that follow take it past its end, so its length lies between 3.8 and about 4.1 s.
    seconds(3.8f);
    EXPECT_TRUE(ads().overlayVisible());
    seconds(0.3f);
    EXPECT_FALSE(ads().overlayVisible());
    EXPECT_EQ(rec.got, (Events{"loaded", "displayed", "rewardReceived", "hidden"}));
}

TEST_F(ServicesTest, ClosingEarlyGivesNoRewardAndATapCountsAsAClick) {
    AdRecorder rec;
    startAndLoad(&rec);
    Services::ads().showRewarded("unit", "shop");
    seconds(1);
    ads().clickOverlay();
    ads().closeOverlay();
    EXPECT_FALSE(ads().overlayVisible());
    step();
    // Runs beyond the full length of an advertisement, so a reward still pending after the early
    // close would show up in the list.
    seconds(5);
    EXPECT_EQ(rec.got, (Events{"loaded", "displayed", "clicked", "hidden"}));
}

TEST_F(ServicesTest, FailingLoadsAndDisplaysReportFailure) {
    installServices({.failAds = true});
    AdRecorder rec;
    startAndLoad(&rec);
    EXPECT_FALSE(Services::ads().isRewardedReady("unit"));
    // Nothing was loaded, so the show ends in "displayFailed" without the overlay opening.
    Services::ads().showRewarded("unit", "revive");
    EXPECT_FALSE(ads().overlayVisible());
    step();
    EXPECT_EQ(rec.got, (Events{"loadFailed", "displayFailed"}));
    // A failed load can be asked again.
    Services::ads().loadRewarded("unit");
    seconds(1.1f);
    EXPECT_EQ(rec.got.back(), "loadFailed");
    installServices({});
}

TEST_F(ServicesTest, DisplayCanFailAfterALoad) {
    AdRecorder rec;
    // Changed on the running service and not through installServices(), which is why the reset
    // below brings the installed value back.
    ads().config().failDisplays = true;
    startAndLoad(&rec);
    ASSERT_TRUE(Services::ads().isRewardedReady("unit"));
    Services::ads().showRewarded("unit", "revive");
    step();
    EXPECT_EQ(rec.got, (Events{"loaded", "displayFailed"}));
    Engine::resetRun();  // a new run takes the configured behaviour again
    EXPECT_FALSE(ads().config().failDisplays);
    EXPECT_FALSE(Services::ads().isInitialized());
}

TEST_F(ServicesTest, TheKeyIsNeverLoggedAndAMissingKeyKeepsAdsOff) {
    std::vector<std::string> lines;
    // Debug messages are let through too, so the search for the key covers the most detailed
    // output.
    Log::setMinLevel(LogLevel::Debug);
    Log::setSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    int ready = 0;
    Services::ads().initialize("secret-sdk-key-123", [&] { ++ready; });
    seconds(0.6f);
    Services::ads().loadRewarded("unit");
    Services::ads().showDebugger();
    // The service is already initialized here, and ready must stay at 1. The same call is repeated
    // after the reset, where it meets a service that is not.
    Services::ads().initialize("", [&] { ++ready; });
    Log::setMinLevel(LogLevel::Info);
    EXPECT_EQ(ready, 1);
    // With no messages the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (auto& l : lines) EXPECT_EQ(l.find("secret-sdk-key-123"), std::string::npos) << l;
    Engine::resetRun();
    Services::ads().initialize("", [&] { ++ready; });
    seconds(1);
    EXPECT_FALSE(Services::ads().isInitialized());
    EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace wc::test
