/*
 * Checks the gorilla's level-up button in a scene assembled from JSON: what it displays, how it is
 * paid for and when its window appears. Coins come from GameSettings and levels from
 * AnimalsLevelingController, both shared static state, so tests set the values they depend on. The
 * button follows a change of coins on the next frame, while a change of level made behind its back
 * needs updateData.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/animals/AnimalsLevelingButton.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/animals/LevelingWindow.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;
using L = AnimalsLevelingController;

// A leveling window with the gorilla's level-up button, beside the leveling controller.
class LevelingWindowTest : public CycleTest {
protected:
    // Builds the whole level with the window in it and returns its button. The child names have to
    // match those the checks look up, odd spellings included. minLevelToShow goes into the window,
    // where 0 lets it show from the start.
    AnimalsLevelingButton* load(int minLevelToShow = 0) {
        auto text = [](const std::string& name, const std::string& t) {
            return uiObject(name, json::array({{{"type", "Text"}, {"text", t}}}));
        };
        // The same price block goes into both money fields. JSON values are copied, so the two
        // fields get separate MoneyTF objects.
        json price = json::array({text("MoneyTF", "0")});
        json ads = json::array({uiObject("RewardAvailableState"), uiObject("RewardUnavailableState")});
        json btn = uiObject("GorillaLevelUp",
                            json::array({{{"type", "Image"}}, {{"type", "Button"}},
                                         {{"type", "AnimalsLevelingButton"}, {"animalType", "Gorilla"}, {"infoPostfix", " GORILLAS"}}}),
                            json::array({text("LvlTf", "LVL 1"), text("InfoTf", ""), uiObject("MoneyField", {}, price),
                                         uiObject("MoneyFieldNotEnoghtMoney", {}, price), uiObject("RewardedAdsField", {}, ads),
                                         uiObject("MaxLevelCont")}));
        json window = uiObject("LevelingWindow", json::array({{{"type", "LevelingWindow"}, {"minLevelToShow", minLevelToShow}}}),
                               json::array({btn}));
        json roots = levelRoots();
        roots.push_back({{"name", "Leveling"}, {"components", json::array({{{"type", "AnimalsLevelingController"}}})}});
        roots.push_back({{"name", "Canvas"}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                         {"children", json::array({window})}});
        addScene("Level", roots);
        loadNow("Level");
        // Lets two frames pass so that start-up work is done before the button is looked up.
        step(2);
        return wc::GameObject::findObjectOfType<AnimalsLevelingButton>(true);
    }
    static std::string textOf(AnimalsLevelingButton* b, const std::string& name) {
        auto* t = GameObjectHelper::getChildComponentByName<wc::Text>(b->gameObject(), name);
        // The marker separates a missing text from an empty one, which matters because InfoTf
        // starts out empty.
        return t ? t->text() : "<none>";
    }
    static bool shown(AnimalsLevelingButton* b, const std::string& name) {
        wc::GameObject* go = GameObjectHelper::getChildByName(b->gameObject(), name);
        // Reads the object's own flag and ignores its parents. A missing child counts as not
        // shown.
        return go && go->activeSelf();
    }
};

TEST_F(LevelingWindowTest, TheButtonShowsTheNextLevelItsCopiesAndPriceUpToTheFullLevel) {
    struct Case {
        int level;
        std::string label, info;
        // The label is the saved level plus one, so 5 shows "LVL 6". At 15 there is no next level,
        // and the two strings stay unused.
        bool full;
    } cases[] = {{0, "LVL 1", "1S GORILLAS", false},
                 {5, "LVL 6", "1M 4S GORILLAS", false},
                 {14, "LVL 15", "5L GORILLAS", false},
                 {15, "", "", true}};
    AnimalsLevelingButton* b = load();
    ASSERT_NE(b, nullptr);
    // A large balance, so that a hidden MoneyField at the full level points to the level and not
    // to a shortage of coins.
    GameSettings::setNumCoins(100000);
    for (const Case& c : cases) {
        L::setAnimalsLevels({{AnimalType::Gorilla, c.level}, {AnimalType::Elephant, 0}, {AnimalType::Eagle, 0},
                             {AnimalType::Special, 0}});
        // Levels are set past the button, so it is refreshed by hand before being read.
        b->updateData();
        EXPECT_EQ(shown(b, "MaxLevelCont"), c.full) << c.level;
        if (c.full) {
            EXPECT_FALSE(shown(b, "LvlTf"));
            EXPECT_FALSE(shown(b, "MoneyField"));
            continue;
        }
        EXPECT_EQ(textOf(b, "LvlTf"), c.label) << c.level;
        EXPECT_EQ(textOf(b, "InfoTf"), c.info) << c.level;
    }
    L::setAnimalsLevels({{AnimalType::Gorilla, 0}, {AnimalType::Elephant, 0}, {AnimalType::Eagle, 0}, {AnimalType::Special, 0}});
    b->updateData();
    // The first level costs 200, the figure the coin tests below are built on.
    EXPECT_EQ(b->curPrice, 200);
}

TEST_F(LevelingWindowTest, TooFewCoinsOfferTheAdvertisementAndOneMoreCoinSwitchesBack) {
    AnimalsLevelingButton* b = load();
    // One coin short of the price. The step gives the button a frame to notice the new balance.
    GameSettings::setNumCoins(199);
    step();
    EXPECT_TRUE(b->isByReward());
    EXPECT_TRUE(shown(b, "RewardedAdsField"));
    // The price stays visible in its "not enough" form next to the advertisement, so these two
    // fields show together.
    EXPECT_TRUE(shown(b, "MoneyFieldNotEnoghtMoney"));
    EXPECT_FALSE(shown(b, "MoneyField"));
    GameSettings::setNumCoins(200);
    step();
    EXPECT_FALSE(b->isByReward());
    EXPECT_TRUE(shown(b, "MoneyField"));
    EXPECT_FALSE(shown(b, "RewardedAdsField"));
}

// With 200 coins and a price of 200, the comparison has to include equality, and 200 - 200 leaves
// 0. The label is read without a step, so the click itself must refresh the button.
TEST_F(LevelingWindowTest, ABuyAtExactlyThePriceLeavesNoCoinsAndShowsTheNextLevel) {
    AnimalsLevelingButton* b = load();
    GameSettings::setNumCoins(200);
    step();
    b->onClick();
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Gorilla), 1);
    EXPECT_EQ(textOf(b, "LvlTf"), "LVL 2");
}

TEST_F(LevelingWindowTest, BelowItsFirstLevelTheWindowStaysHidden) {
    load(3);
    // The window is registered as current even while hidden, which is how other code can still
    // reach it.
    ASSERT_NE(LevelingWindow::current(), nullptr);
    EXPECT_FALSE(LevelingWindow::current()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
