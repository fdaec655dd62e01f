/*
 * Checks the rating window: choosing stars, rating, closing, and the rules for when it stops
 * asking. A case calls `load` to build the window from JSON, then `show`, then a star, and ends
 * with `rateClick` or `closeClick`. The outcome is read from three places: the prefs, the list of
 * opened addresses and the rate_us event. Prefs that stand for earlier showings are written before
 * `load`.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesModule.h"
#include "engine/ui/Button.h"
#include "game/screens/RateUsWindow.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class RateUsWindowTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
        // Keeps a five star rating from launching the real store; the address is still recorded in
        // openedURLs, where the cases look for it.
        wc::Application::setSystemOpenerEnabled(false);
    }
    void load() {
        json stars = json::array();
        // The stars are named Star1 to Star5, and each holds one child for the chosen look and one
        // for the empty look.
        for (int n = 1; n <= 5; ++n)
            stars.push_back(uiObject("Star" + std::to_string(n), json::array(), json::array({uiObject("Active"), uiObject("Inactive")})));
        json popUp = uiObject("PopUp", json::array(),
                              json::array({button("CloseBtn"), button("RateBtn"), uiObject("InactiveRateBtn"),
                                           uiObject("InactiveRateClickCont"), uiObject("Stars", json::array(), stars)}));
        addScene("UI", json::array({uiObject("Canvas", json::array({{{"type", "Canvas"}}}),
                                             json::array({uiObject("RateUsWindow", json::array({{{"type", "RateUsWindow"}}}),
                                                                   json::array({popUp}))}))}));
        loadNow("UI");
        step();
    }
    static RateUsWindow* w() { return RateUsWindow::current(); }
    // Searches below PopUp, so a name used elsewhere in the window is not picked up.
    static wc::GameObject* part(const std::string& name) {
        return GameObjectHelper::getChildByName(GameObjectHelper::getChildByName(w()->gameObject(), "PopUp"), name);
    }
    nlohmann::ordered_json lastReport() {
        // The flush comes first so that the events still queued are there to read; back() then
        // takes the newest one.
        wc::Services::events().flush();
        return events("rate_us").back()["params"];
    }
};

// Before a star is chosen the inactive button stands in for the real one, and pressing it only
// brings up the hint. Choosing a star hides the hint and swaps the two buttons.
TEST_F(RateUsWindowTest, TheInactiveRateButtonHintsUntilAStarIsChosen) {
    load();
    w()->show(nullptr);
    EXPECT_FALSE(part("RateBtn")->activeSelf());
    part("InactiveRateBtn")->getComponent<wc::Button>()->onClick().invoke();
    EXPECT_TRUE(part("InactiveRateClickCont")->activeSelf());
    w()->onStarClicked(3);
    EXPECT_FALSE(part("InactiveRateClickCont")->activeSelf());
    EXPECT_TRUE(part("RateBtn")->activeSelf());
    EXPECT_FALSE(part("InactiveRateBtn")->activeSelf());
    int active = 0;
    // Adds 1 for each star whose filled look is active, so three stars must give 3.
    for (auto& s : w()->starsData()) active += s.activeStarObj->activeSelf();
    EXPECT_EQ(active, 3);
}

struct RateCase {
    int stars;
    bool opensStore;
};

class RateClickTest : public RateUsWindowTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateClickTest, RatingEndsTheAskingReportsTheStarsAndFiveOpenTheStore) {
    load();
    w()->show(nullptr);
    w()->onStarClicked(GetParam().stars);
    // Counting from here leaves out any address that was opened earlier.
    const size_t opened = wc::Application::openedURLs().size();
    w()->rateClick();
    // The first click has already begun the closing. If this one counted too, there would be two
    // reports and, for five stars, two opened addresses.
    w()->rateClick();  // closing: ignored
    EXPECT_TRUE(RateUsWindow::NeverShow());
    EXPECT_EQ(wc::Prefs::getInt("NeverShowRateUs", 0), 1);
    EXPECT_EQ(wc::Application::openedURLs().size() - opened, GetParam().opensStore ? 1u : 0u);
    if (GetParam().opensStore) {
        EXPECT_EQ(wc::Application::openedURLs().back(),
                  "https://play.google.com/store/apps/details?id=" + wc::Application::identifier());
    }
    auto report = lastReport();
    EXPECT_EQ(report["rate_result"], GetParam().stars);
    EXPECT_EQ(report["show_reason"], "new_player");
    EXPECT_EQ(events("rate_us").size(), 1u);
}

// Four and five stars lie on the two sides of the rule: four end the asking without the store,
// five open it as well.
INSTANTIATE_TEST_SUITE_P(Stars, RateClickTest, ::testing::Values(RateCase{4, false}, RateCase{5, true}));

// Two stars are chosen but not sent, so the report must carry 0 and not 2. Closing is no final
// answer either: NeverShow stays false and the window may ask again.
TEST_F(RateUsWindowTest, ClosingReportsNoStarsAndDisablesEveryButtonBelowThePopUp) {
    load();
    w()->show(nullptr);
    w()->onStarClicked(2);
    w()->closeClick();
    EXPECT_FALSE(part("CloseBtn")->getComponent<wc::Button>()->enabled());
    EXPECT_FALSE(part("RateBtn")->getComponent<wc::Button>()->enabled());
    EXPECT_EQ(lastReport()["rate_result"], 0);
    EXPECT_FALSE(RateUsWindow::NeverShow());
}

TEST_F(RateUsWindowTest, TheShowTimeIsWrittenInvariantlyAndOlderCultureTextsAreRead) {
    const std::time_t t = RateUsWindow::parseDate("2026-12-24T10:30:00");
    // 0 is what parseDate returns for a text it can't read, so t has to be above 0 for the
    // comparisons below to mean anything.
    ASSERT_GT(t, 0);
    EXPECT_EQ(RateUsWindow::dateText(t), "2026-12-24T10:30:00");
    EXPECT_EQ(RateUsWindow::parseDate("12/24/2026 10:30:00 AM"), t);
    EXPECT_EQ(RateUsWindow::parseDate("2026-12-24 10:30:00"), t);
    EXPECT_EQ(RateUsWindow::parseDate("not a date"), 0);
}

TEST_F(RateUsWindowTest, ThreeShowsInAllThenNever) {
    // Two showings are already counted, so the window may still ask. The one below is the third,
    // and from then on NeverShow is true and needToShow false.
    wc::Prefs::setInt("TimesShowedRateUs", 2);
    wc::Prefs::setString("LastRateUsShow", "2020-01-01T00:00:00");
    load();
    EXPECT_FALSE(RateUsWindow::NeverShow());
    w()->show(nullptr);
    EXPECT_TRUE(RateUsWindow::NeverShow());
    EXPECT_FALSE(RateUsWindow::needToShow());
}

}  // namespace
}  // namespace game::test
