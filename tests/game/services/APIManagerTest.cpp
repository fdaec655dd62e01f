#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/services/StandInAttribution.h"
#include "engine/ui/Canvas.h"
#include "game/services/APIManager.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/services/TrackvaneManual.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class APIManagerTest : public ServicesGameTest {
protected:
    // Shows an advertisement of `placement`, counting the callbacks.
    bool show(const std::string& placement = "test_rew") {
        return APIManager::ShowRewardedAd([this] { ++successes; }, [this] { ++failures; }, placement);
    }
    // Takes the "result" value of each logged event of that name, so one comparison checks the
    // number of events, their order and their outcomes.
    static std::vector<std::string> results(const std::string& event) {
        std::vector<std::string> r;
        for (auto& l : events(event)) r.push_back(l["params"]["result"].get<std::string>());
        return r;
    }
    int successes = 0, failures = 0;
};

using Results = std::vector<std::string>;

TEST_F(APIManagerTest, ConsentComesFirstThenTheServiceTheOverlayAndAttribution) {
    wc::GameObject::create("Overlay")->addComponent<GameStartLoadingOverlay>();
    wc::GameObject::create("TrackvaneManual")->addComponent<TrackvaneManual>();
    wc::GameObject::create("APIManager")->addComponent<APIManager>();
    // Two seconds without an answer would be ample for initialization, so the checks below show
    // that it waits for the consent and not for time.
    seconds(2);
    EXPECT_EQ(consent().screen(), wc::ConsentScreen::Ask);
    EXPECT_FALSE(ads().isInitialized());
    EXPECT_FALSE(APIManager::SdkInitialized());
    consent().answer(true);
    seconds(0.55f);
    EXPECT_TRUE(APIManager::SdkInitialized());
    EXPECT_TRUE(ads().hasUserConsent());
    EXPECT_TRUE(wc::Services::attribution().started());
    // The overlay is gone a few frames after initialization; it does not wait for the first
    // advertisement, which is ready only after the longer step below.
    step(3);
    EXPECT_FALSE(GameStartLoadingOverlay::IsActive());
    seconds(1.1f);
    EXPECT_TRUE(APIManager::IsRewardedAdReady());
}

TEST_F(APIManagerTest, NotReadyReportsNotAvailableAndNeverCallsBack) {
    step();
    // Asked twice: here with no service object at all, then with one whose consent is still
    // unanswered. Both calls return false and report "not_available".
    EXPECT_FALSE(show("early_rew"));
    wc::GameObject::create("APIManager")->addComponent<APIManager>();
    EXPECT_FALSE(show("early_rew"));
    // A refused request does not restart the clock. The huge value means that no advertisement has
    // been shown yet, so code that waits a while after one is not held up.
    EXPECT_GT(APIManager::LastRewardedAdCallElapsedSec(), 100000);
    EXPECT_EQ(results("video_ads_available"), (Results{"not_available", "not_available"}));
    consent().answer(true);
    seconds(2);
    // A later advertisement of another request comes and goes.
    ASSERT_TRUE(APIManager::ShowRewardedAd(nullptr, nullptr, "later_rew"));
    seconds(0.5f);
    ads().closeOverlay();
    seconds(0.5f);
    // The refused requests must leave no callbacks behind, or closing this later advertisement,
    // which has none of its own, would run them.
    EXPECT_EQ(successes + failures, 0);
    EXPECT_TRUE(events("video_ads_started").size() == 1);
}

TEST_F(APIManagerTest, RewardThenCloseRunsTheSuccessOnceAndReportsOneWatch) {
    startAdsReady();
    ASSERT_TRUE(show());
    EXPECT_LT(APIManager::LastRewardedAdCallElapsedSec(), 0.01f);
    // Nobody closes the overlay here: the wait lets it run its full time, which earns the reward,
    // and leaves half a second for the closing to be handled.
    seconds(ads().config().showSeconds + 0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(results("video_ads_available"), (Results{"success"}));
    EXPECT_EQ(results("video_ads_started"), (Results{"start"}));
    EXPECT_EQ(results("video_ads_watch"), (Results{"watched"}));
}

TEST_F(APIManagerTest, ATapOnTheAdvertisementReportsClicked) {
    startAdsReady();
    ASSERT_TRUE(show());
    seconds(1);
    ads().clickOverlay();
    // The tap changes only the reported result. The advertisement still runs to its end, so the
    // success callback runs as after a plain watch.
    seconds(ads().config().showSeconds);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(results("video_ads_watch"), (Results{"clicked"}));
}

TEST_F(APIManagerTest, CloseWithoutRewardRunsTheFailureOnceAndReportsCanceled) {
    startAdsReady();
    ASSERT_TRUE(show());
    seconds(1);
    // One second is before the reward is earned, so this closing counts as a cancel.
    ads().closeOverlay();
    seconds(1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(results("video_ads_watch"), (Results{"canceled"}));
    // The next advertisement is asked for at once.
    seconds(ads().config().loadSeconds + 0.1f);
    EXPECT_TRUE(APIManager::IsRewardedAdReady());
}

TEST_F(APIManagerTest, AnEmptyPlacementSendsNoWatchEvent) {
    startAdsReady();
    ASSERT_TRUE(show(""));
    seconds(ads().config().showSeconds + 0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(results("video_ads_available"), (Results{"success"}));
    EXPECT_EQ(results("video_ads_started"), (Results{"start"}));
    // Only the watch event needs a placement; the other two are sent with an empty one.
    EXPECT_TRUE(events("video_ads_watch").empty());
}

TEST_F(APIManagerTest, EventsCarryTheirValuesInOrder) {
    startAdsReady();
    // Gives "connection" the value 0 in the event. The advertisement is already loaded, so it can
    // be shown without a network.
    wc::Application::setInternetReachability(wc::Reachability::NotReachable);
    ASSERT_TRUE(show("rewarded_power_up"));
    auto started = events("video_ads_started");
    ASSERT_EQ(started.size(), 1u);
    // Compared as text because the order of the keys counts. "connection" comes last here, whereas
    // a json object that sorts its keys would put it second.
    EXPECT_EQ(started[0]["params"].dump(),
              R"({"ad_type":"rewarded","placement":"rewarded_power_up","result":"start","connection":0})");
}

TEST_F(APIManagerTest, AFailedDisplayRunsTheFailureAndReportsNoWatch) {
    startAdsReady();
    // Set only once an advertisement is loaded, so the load succeeds and the display alone fails.
    // `show` still returns true, because the failure arrives later through the callback.
    ads().config().failDisplays = true;
    ASSERT_TRUE(show());
    seconds(0.5f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(events("video_ads_watch").empty());
}

TEST_F(APIManagerTest, TheTouchBlockerIsUpAtMostTwoRealSecondsEvenWithTimeStopped) {
    APIManager* api = startAdsReady();
    wc::GameObject* blocker = api->clicksBlockerObj();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->name(), "APIManager_ClicksBlocker");
    EXPECT_EQ(blocker->getComponent<wc::Canvas>()->effectiveSortingOrder(), 990);
    EXPECT_FALSE(blocker->activeSelf());
    // With game time stopped, only a timer on real time can end the block. 1.9 s is still inside
    // the two second limit and 0.2 s more, 2.1 s in all, is past it.
    wc::Time::setTimeScale(0);
    APIManager::StartClicksBlocker();
    EXPECT_TRUE(api->clicksBlocked());
    seconds(1.9f);
    EXPECT_TRUE(blocker->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(api->clicksBlocked());
    // It goes as soon as the advertisement is on screen.
    wc::Time::setTimeScale(1);
    ASSERT_TRUE(show());
    // Showing an advertisement raises the blocker by itself, in the same call, so no touch reaches
    // the game before the advertisement appears.
    EXPECT_TRUE(blocker->activeSelf());
    step(2);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(APIManagerTest, ASecondServiceHidesTheBlockerAndRemovesItself) {
    APIManager* first = startAdsReady();
    APIManager::StartClicksBlocker();
    wc::GameObject* second = wc::GameObject::create("APIManager2");
    second->addComponent<APIManager>();
    // Checked before any frame passes: adding the second service lowers the blocker at once, while
    // the duplicate itself is gone only after the step.
    EXPECT_FALSE(first->clicksBlocked());
    step();
    EXPECT_EQ(APIManager::instance(), first);
    EXPECT_EQ(wc::GameObject::findObjectsOfType<APIManager>().size(), 1u);
}

TEST_F(APIManagerTest, KeysComeFromTheEnvironmentAndAreNeverLogged) {
    std::vector<std::string> lines;
    // Installed before the services are created, so whatever they log while starting is collected
    // too.
    wc::Log::setSink([&](wc::LogLevel, const std::string& m) { lines.push_back(m); });
    ::setenv("WILDCALL_AD_SDK_KEY", "sdk-secret-1", 1);
    ::setenv("WILDCALL_AD_REWARDED_UNIT", "unit-secret-2", 1);
    ::setenv("WILDCALL_ATTRIBUTION_DEV_KEY", "dev-secret-3", 1);
    auto* track = wc::GameObject::create("TrackvaneManual")->addComponent<TrackvaneManual>();
    APIManager* api = startAdsReady();
    // The variables are removed before the checks, so the values below must have been read during
    // start-up. It also keeps them out of later tests.
    for (const char* v : {"WILDCALL_AD_SDK_KEY", "WILDCALL_AD_REWARDED_UNIT", "WILDCALL_ATTRIBUTION_DEV_KEY"}) ::unsetenv(v);
    EXPECT_EQ(api->SDKKey, "sdk-secret-1");
    EXPECT_EQ(api->rewardedAdUnitId(), "unit-secret-2");
    EXPECT_EQ(track->devKey, "dev-secret-3");
    EXPECT_EQ(track->appID, "placeholder-app-id");
    EXPECT_TRUE(APIManager::IsRewardedAdReady());
    // Without any collected line the loop below would pass while checking nothing.
    ASSERT_FALSE(lines.empty());
    for (const std::string& l : lines) EXPECT_EQ(l.find("secret"), std::string::npos) << l;
}

// A mediation service that is ready at once, answers "ready" to every question and
// records when advertisements are asked for; the test fails loads by hand.
class FakeAds final : public wc::AdMediation {
public:
    std::vector<float> loads;
    wc::AdListener listener;
    // Only stored here; `update` delivers it, so the answer comes in a later frame and not inside
    // the caller's own call.
    void initialize(const std::string&, std::function<void()> onReady) override { ready_ = std::move(onReady); }
    bool isInitialized() const override { return true; }
    void setHasUserConsent(bool) override {}
    void setAgeRestrictedUser(bool) override {}
    void showDebugger() override {}
    void setListener(wc::AdListener l) override { listener = std::move(l); }
    // Records game time, the same clock the retry test compares with.
    void loadRewarded(const std::string&) override { loads.push_back(wc::Time::time()); }
    bool isRewardedReady(const std::string&) const override { return true; }
    void showRewarded(const std::string&, const std::string&) override {}
    void update(float) override {
        // Moved into a local before the call, so an `initialize` made from inside the callback can
        // store a new one without destroying the one that is running.
        if (auto r = std::move(ready_)) r();
    }
    void reset() override {}

private:
    std::function<void()> ready_;
};

class APIManagerBackOffTest : public APIManagerTest {
protected:
    void SetUp() override {
        APIManagerTest::SetUp();
        auto fake = std::make_unique<FakeAds>();
        // Services owns the fake; this plain pointer is valid only until TearDown replaces it.
        ads_ = fake.get();
        wc::Services::setAds(std::move(fake));
    }
    void TearDown() override {
        wc::Services::setAds(std::make_unique<wc::StandInAds>(wc::Services::settings().ads));
        APIManagerTest::TearDown();
    }
    FakeAds* ads_ = nullptr;
};

TEST_F(APIManagerBackOffTest, ThreeFailuresInARowWaitTwoFourAndEightSeconds) {
    APIManager* api = wc::GameObject::create("APIManager")->addComponent<APIManager>();
    consent().answer(true);
    step(3);
    ASSERT_EQ(ads_->loads.size(), 1u);
    // The wait doubles with each failure in a row. For the first, failing at time T, there is no
    // new load at T + 1.9 s and exactly one at T + 2.1 s.
    for (float wait : {2.f, 4.f, 8.f}) {
        const size_t before = ads_->loads.size();
        const float failedAt = wc::Time::time();
        ads_->listener.loadFailed(api->rewardedAdUnitId(), -1);
        seconds(wait - 0.1f);
        EXPECT_EQ(ads_->loads.size(), before) << wait;
        seconds(0.2f);
        ASSERT_EQ(ads_->loads.size(), before + 1) << wait;
        // A retry can only happen on a frame, so it may come up to one frame of 1/60 s late; the
        // extra 0.001 absorbs float rounding.
        EXPECT_NEAR(ads_->loads.back() - failedAt, wait, 1.f / 60 + 1e-3f);
    }
    EXPECT_EQ(api->retryAttemptRewAdd(), 3);
    // A successful load ends the row of failures and sets the count back to zero.
    ads_->listener.loaded(api->rewardedAdUnitId());
    EXPECT_EQ(api->retryAttemptRewAdd(), 0);
}

}  // namespace
}  // namespace game::test
