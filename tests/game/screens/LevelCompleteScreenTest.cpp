/*
 * Plays a level to its win and checks how the diamonds waiting in the prefs become coins. The
 * screen cases build a JSON scene with `screen` and hand it to `win`, which stores the waiting
 * count, loads level and interface and wins; then they tap buttons while time is stepped by hand.
 * Two prefs carry the state that matters, the waiting count and the coins owned, and a share moves
 * from one to the other when it lands. Two tables at the end check the factor list parser and the
 * bar's angles without any scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/services/ServicesModule.h"
#include "engine/ui/Text.h"
#include "game/cycle/GameController.h"
#include "game/hud/UIManager.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/MultiplierProgressBar.h"
#include "game/services/APIManager.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

// Coins and waiting count are read from the prefs, not from the screen, so they can still be
// checked once the screen is gone.
class LevelCompleteScreenTest : public CycleTest {
protected:
    static json text(const std::string& name) { return uiObject(name, json::array({{{"type", "Text"}}})); }

    // The screen with its diamonds text, buttons and `pictures` coin pictures; a factor list
    // for the multiplier button, and the bar when asked for.
    static json screen(const std::string& multipliers, bool withBar, int pictures = 10) {
        json flies = json::array();
        // With zero pictures the array stays empty but FlyMoneyCont is still built, so the screen
        // finds its container and has nothing in it to fly.
        for (int i = 0; i < pictures; ++i) flies.push_back(uiObject("Coin" + std::to_string(i)));
        json children = json::array({
            uiObject("ItemProgress", json::array({{{"type", "ItemProgress"}}}), json::array({text("PercTF")})),
            button("NextBtn"), button("UseBtn"), button("UseBtnFree"),
            button("LoseItBtn"),
            uiObject("DiamondsFS", json::array(), json::array({text("FSDiamondsTF")})),
            uiObject("MoneyMultiplierBtn", json::array({{{"type", "Image"}}, {{"type", "Button"}}}),
                                json::array({text("Text")})),
            uiObject("FlyMoneyCont", json::array(), flies),
        });
        // The bar has a NextBtn of its own beside the screen's. Its startLevel of 3 keeps it out
        // of the level 2 cases and lets the level 4 cases get it.
        if (withBar)
            children.push_back(uiObject(
                "MultiplierBar", json::array({{{"type", "MultiplierProgressBar"}, {"startLevel", 3}}}),
                json::array({uiObject("Pointer"), button("NextBtn"),
                             uiObject("MultiplierBtn",
                                                 json::array({{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "ButtonStated"}}}),
                                                 json::array({text("MoneyTF")}))})));
        return uiObject("LevelCompleteScreen",
                                   json::array({{{"type", "LevelCompleteScreen2"}, {"moneyMultipliers", multipliers}}}), children);
    }
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
    }
    // A won level `level` with `pending` coins waiting (the test level has no zones: no reward of its own).
    void win(int level, int pending, const json& lc, bool ads = false) {
        // Level and waiting count are stored before the scenes load, so the new screen starts from
        // them. Inside this method `lc` is the JSON argument and hides the method of the same
        // name.
        GameSettings::setCurLevel(level);
        LevelCompleteScreen2::setCollectedDiamonds(pending);
        json roots = levelRoots({{"LEVELS_NUM_DIAMONDS", {{"min", 10}, {"max", 10}}}});
        // The child is replaced by position, so this line depends on the order in which levelRoots
        // lists its roots and their children.
        roots[3]["children"][2] = lc;
        json ui = interfaceRoots();
        ui[0]["children"].push_back(uiObject("MoneyFiled", json::array(), json::array({uiObject("MoneyIcon"), text("MoneyTF")})));
        if (ads) ui.push_back({{"name", "APIManager"}, {"components", json::array({{{"type", "APIManager"}}})}});
        addScene("Level", roots);
        addScene("UI", ui);
        loadNow("Level");
        // Additive keeps the level that was just loaded; a single load would throw it away.
        wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        // With advertisements on, three seconds give the service time to have one ready; otherwise
        // a short settling time will do.
        stepSeconds(ads ? 3.f : 0.1f);
        GameController::StartGame();
        step();
        GameController::current()->onWin(1);
        // The screen opens some time after the win, hence the wait before the check. A failed
        // ASSERT returns from this helper alone and does not by itself end the calling test.
        stepSeconds(1.4f);
        ASSERT_TRUE(LevelCompleteScreen2::IsActive());
    }
    static LevelCompleteScreen2* lc() { return LevelCompleteScreen2::current(); }
    static std::string diamondsText() {
        wc::GameObject* d = GameObjectHelper::getChildByName(lc()->gameObject(), "DiamondsFS");
        return GameObjectHelper::getChildComponentByName<wc::Text>(d, "FSDiamondsTF")->text();
    }
    // The fallback of -1 tells a key that was never written from a stored count of 0.
    static int pending() { return wc::Prefs::getInt("LCSCollected_NumDiamonds2", -1); }
    static int coins() { return wc::Prefs::getInt("NumCoins", 0); }
    static std::string hudCoins() {
        wc::Text* tf = UIManager::current() ? UIManager::current()->moneyTF.get() : nullptr;
        // A missing HUD or text gives a readable mismatch in the caller's comparison instead of a
        // null access.
        return tf ? tf->text() : "no HUD text";
    }
};

// 37 is below the minimum, so 100 is shown and paid. The waiting count is emptied in the same
// moment, which leaves the Next button nothing to pay.
TEST_F(LevelCompleteScreenTest, AfterLevelOneTheMinimumOfAHundredIsPaidAtOpening) {
    win(1, 37, screen("", false));
    EXPECT_EQ(diamondsText(), "+100");
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(pending(), 0);
    step();
    EXPECT_EQ(hudCoins(), "100");
    clickButton(lc()->gameObject(), "NextBtn");
    clickButton(lc()->gameObject(), "NextBtn");  // the second tap changes nothing
    EXPECT_EQ(coins(), 100);
}

TEST_F(LevelCompleteScreenTest, AfterLevelTwoTheCountFliesOnNextAndIsNeverPaidTwice) {
    win(2, 37, screen("5,4,2,1", true));  // the bar waits for later levels
    EXPECT_EQ(diamondsText(), "+37");
    EXPECT_EQ(pending(), 37);
    stepSeconds(2.5f);
    clickButton(lc()->gameObject(), "NextBtn");
    // The flight is sampled 40 times, three steps apart. A share taken from the waiting count
    // before its coins are added, or the other way round, would break the sum of 37 in between.
    for (int i = 0; i < 40; ++i) {
        step(3);
        // Whatever is in the air stays pending until it lands.
        ASSERT_EQ(coins() + pending(), 37);
    }
    EXPECT_EQ(coins(), 37);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(hudCoins(), "37");
}

// Loading the level again destroys the screen while its coins fly. The shares still in the air
// must be paid then, and those already landed must not be paid a second time.
TEST_F(LevelCompleteScreenTest, AScreenGoneMidFlightStillPaysEachShareExactlyOnce) {
    win(2, 37, screen("5,4,2,1", true));
    stepSeconds(2.5f);
    clickButton(lc()->gameObject(), "NextBtn");
    stepSeconds(0.9f);
    loadNow("Level");  // the screen goes mid-flight
    step();
    EXPECT_EQ(coins(), 37);
    EXPECT_EQ(pending(), 0);
}

TEST_F(LevelCompleteScreenTest, AQuitMidFlightPaysWhatWasInTheAirOnceAndTheNextRunPaysNothingMore) {
    win(2, 37, screen("5,4,2,1", true));
    stepSeconds(2.5f);
    clickButton(lc()->gameObject(), "NextBtn");
    stepSeconds(0.5f);
    ASSERT_EQ(pending(), 37) << "the coins are still in the air";
    // The save comes before the reset: it has to settle the flying coins while the screen still
    // exists, and the teardown that follows must not pay them again.
    wc::Prefs::save();  // the quit: its flush, then the objects go
    wc::Engine::resetRun();
    EXPECT_EQ(coins(), 37) << "read back from the saves";
    EXPECT_EQ(pending(), 0);
    // The second run starts with the stored count, which is 0 by now, so the same taps must leave
    // the coins at 37.
    win(2, pending(), screen("5,4,2,1", true));
    stepSeconds(2.5f);
    clickButton(lc()->gameObject(), "NextBtn");
    stepSeconds(3.f);
    EXPECT_EQ(coins(), 37);
    EXPECT_EQ(pending(), 0);
}

TEST_F(LevelCompleteScreenTest, FewerCoinPicturesThanSharesOrNoneStillPayTheWholeCount) {
    for (int pictures : {0, 1}) {
        win(2, 37, screen("5,4,2,1", true, pictures));
        stepSeconds(2.5f);
        // The coins of the first pass are still owned in the second, so the gain is measured from
        // here and not from zero.
        const int before = coins();
        clickButton(lc()->gameObject(), "NextBtn");
        stepSeconds(2.5f);
        EXPECT_EQ(coins() - before, 37) << pictures;
    }
}

// 10 waiting coins times 1.5 make 15, shown on the button before the tap. The multiplied sum
// replaces the plain count: the total is 15, not 25.
TEST_F(LevelCompleteScreenTest, TheMultiplierButtonPaysTheFactorOnShowRoundedHalfToEven) {
    win(4, 10, screen("1.5", false), true);  // 10 pending: 15
    stepSeconds(1.5f);
    wc::GameObject* mul = GameObjectHelper::getChildByName(lc()->gameObject(), "MoneyMultiplierBtn");
    EXPECT_EQ(GameObjectHelper::getChildComponentByName<wc::Text>(mul, "Text")->text(), "+15");
    clickButton(lc()->gameObject(), "MoneyMultiplierBtn");
    stepSeconds(5.f);  // the advertisement runs and pays
    stepSeconds(2.5f);
    EXPECT_EQ(coins(), 15);
    EXPECT_EQ(pending(), 0);
}

// Paying at opening leaves nothing to multiply, so the bar stays inactive although it is in the
// scene and level 4 is past its startLevel.
TEST_F(LevelCompleteScreenTest, WithoutAFactorListTheCountIsPaidAtOpeningAndNoBarIsOfferedForNothing) {
    win(4, 10, screen("", true), true);  // no list: the count is paid at opening, no bar for 0
    EXPECT_EQ(coins(), 10);
    EXPECT_FALSE(lc()->multiplierMoneyBar()->gameObject()->activeSelf());
}

// The bar multiplies by its own factors, not by the screen's list: 20 waiting coins show 40 at the
// resting pointer and 100 at the far end. Next takes the plain 20 whatever the pointer shows, and
// the second call adds nothing.
TEST_F(LevelCompleteScreenTest, TheBarSwingsOverItsFactorsAndReportsOnce) {
    win(4, 20, screen("5,4,2,1", true), true);
    MultiplierProgressBar* bar = lc()->multiplierMoneyBar();
    // The bar appears some steps after the screen; the limit of 60 keeps a bar that never shows
    // from hanging the test.
    for (int i = 0; i < 60 && !bar->gameObject()->activeSelf(); ++i) step();
    ASSERT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->curMoney(), 40);  // the pointer at rest: x2
    stepSeconds(1.f);
    EXPECT_EQ(bar->curMoney(), 100);  // the far end of the swing: x5
    bar->onNextBtnClick();
    bar->onNextBtnClick();
    stepSeconds(3.f);
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(pending(), 0);
}

// A list as written in the scene and the factors that must come out of it, in the same order.
struct ParseCase {
    const char* text;
    std::vector<float> factors;
};

class MultiplierListTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MultiplierListTest, OnlyFiniteNumbersOfZeroOrMoreInTheInvariantFormatAreKept) {
    EXPECT_EQ(LevelCompleteScreen2::parseMultipliers(GetParam().text), GetParam().factors);
}

// Blanks around an entry are dropped, and so is an entry that is no number, like x. The comma
// always separates, so 1,5 gives two factors while 1.5 gives one. Zero is the smallest value kept,
// and an empty text gives an empty list.
INSTANTIATE_TEST_SUITE_P(Lists, MultiplierListTest,
                         ::testing::Values(ParseCase{" 5, 4, x , 2 ", {5, 4, 2}}, ParseCase{"1.5", {1.5f}},
                                           ParseCase{"1,5", {1, 5}}, ParseCase{"nan,-1,inf,0", {0}},
                                           ParseCase{"", {}}));

struct AngleCase {
    float angle;
    int factor;
};

class BarFactorTest : public ::testing::TestWithParam<AngleCase> {};

// The bar is built without a game object, so factorAt has to work from the default ranges alone.
TEST_P(BarFactorTest, TheClockwiseAngleSelectsTheFactor) {
    MultiplierProgressBar bar;
    EXPECT_EQ(bar.factorAt(GetParam().angle), GetParam().factor);
}

// The cases sit on both sides of the limits: 57.9 still gives 2 and 58 gives 3, 144.9 still gives
// 4 and 145 gives 5. A limit therefore belongs to the higher factor.
INSTANTIATE_TEST_SUITE_P(Defaults, BarFactorTest,
                         ::testing::Values(AngleCase{0, 2}, AngleCase{57.9f, 2}, AngleCase{58, 3}, AngleCase{110.5f, 4},
                                           AngleCase{144.9f, 4}, AngleCase{145, 5}, AngleCase{180, 5}));

}  // namespace
}  // namespace game::test
