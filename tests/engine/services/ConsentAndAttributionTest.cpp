#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FileWriter.h"
#include "engine/services/StandInAttribution.h"
#include "tests/engine/services/ServicesTestKit.h"

namespace wc::test {
namespace {

TEST_F(ServicesTest, ConsentIsAskedOnceAndTheAnswerKept) {
    int confirmed = 0;
    Services::consent().requestConsent([&] { ++confirmed; });
    EXPECT_EQ(consent().screen(), ConsentScreen::Ask);
    EXPECT_FALSE(Services::consent().answered());
    // Frames passing without an answer must not count as one.
    step(5);
    EXPECT_EQ(confirmed, 0);
    consent().answer(true);
    EXPECT_EQ(consent().screen(), ConsentScreen::None);
    EXPECT_EQ(confirmed, 0);  // on the main thread's next update, not inside the call
    step();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Services::consent().hasUserConsent());
    FileWriter::wait();
    EXPECT_TRUE(std::filesystem::exists(StandInConsent::storePath()));

    Engine::resetRun();  // a later run: no question, the kept answer
    Services::consent().requestConsent([&] { ++confirmed; });
    EXPECT_EQ(consent().screen(), ConsentScreen::None);
    step();
    EXPECT_EQ(confirmed, 2);
    // The first run did ask, so the count starts again from zero with each run.
    EXPECT_EQ(consent().timesAsked(), 0);
    EXPECT_TRUE(Services::consent().hasUserConsent());
}

TEST_F(ServicesTest, CommandLineAnswerSkipsTheScreen) {
    // Both values are tried, since a given "no" must be told apart from no answer given.
    for (bool yes : {true, false}) {
        installServices({.consentAnswer = yes});
        // Without the stored file, the answer can come from the option alone.
        std::filesystem::remove(StandInConsent::storePath());
        int confirmed = 0;
        Services::consent().requestConsent([&] { ++confirmed; });
        step();
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(consent().timesAsked(), 0);
        EXPECT_EQ(Services::consent().hasUserConsent(), yes);
    }
    installServices({});
}

TEST_F(ServicesTest, UnreadableStoredAnswerIsAskedAgain) {
    // With no file the question would be asked anyway, so the write is asserted to make sure the
    // unreadable text is really there.
    ASSERT_TRUE(AtomicFile::write(StandInConsent::storePath(), "{not json"));
    Services::consent().requestConsent(nullptr);
    EXPECT_EQ(consent().screen(), ConsentScreen::Ask);
    EXPECT_EQ(countProblems("consent"), 1);
}

TEST_F(ServicesTest, PrivacyAndConsentSettingsScreens) {
    Services::consent().showPrivacyScreen();
    EXPECT_EQ(consent().screen(), ConsentScreen::Privacy);
    EXPECT_EQ(consent().privacyShown(), 1);
    consent().closePrivacyScreen();
    EXPECT_EQ(consent().screen(), ConsentScreen::None);
    EXPECT_TRUE(Services::consent().consentSettingsButtonNeeded());

    std::vector<bool> shown;
    // The callback is told whether the screen was shown, not what the user answered: it gets true
    // here although the answer is no.
    Services::consent().showConsentSettings([&](bool s) { shown.push_back(s); });
    EXPECT_EQ(consent().screen(), ConsentScreen::Ask);
    consent().answer(false);
    step();
    EXPECT_FALSE(Services::consent().hasUserConsent());
    // With no connection the settings screen stays closed, and the callback still comes on the
    // next step, with false.
    Application::setInternetReachability(Reachability::NotReachable);
    Services::consent().showConsentSettings([&](bool s) { shown.push_back(s); });
    EXPECT_EQ(consent().screen(), ConsentScreen::None);
    step();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(ServicesTest, AttributionStartsOnceAfterInitWithoutLoggingKeys) {
    std::vector<std::string> lines;
    // The sink is in place before the first call, so messages from init() and start() are all
    // caught.
    Log::setSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    auto& a = *Services::standInAttribution();
    Services::attribution().start();
    EXPECT_FALSE(a.started());
    Services::attribution().init("dev-key-42", "app-id-7");
    Services::attribution().start();
    Services::attribution().start();
    EXPECT_TRUE(a.started());
    // Three start() calls were made, but the one before init() is not counted.
    EXPECT_EQ(a.startCount(), 2);
    // The refusal of an empty key is a separate path, and its messages are searched for the app id
    // too.
    Services::attribution().init("", "app-id-7");
    for (auto& l : lines) {
        EXPECT_EQ(l.find("dev-key-42"), std::string::npos) << l;
        EXPECT_EQ(l.find("app-id-7"), std::string::npos) << l;
    }
    EXPECT_EQ(Services::settings().attributionDevKey, "placeholder-dev-key");
    EXPECT_FALSE(Services::settings().adSdkKey.empty());
}

}  // namespace
}  // namespace wc::test
