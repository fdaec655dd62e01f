/*
 * Checks the rules behind the shop's state: selection, unlocking by advertisements, clearing of
 * saved keys, roll prices and the tutorial's top-up. The fixture loads a scene with a roster and a
 * shop that starts open, and the tests call the shop, its cells and its static methods directly.
 * Results are read back from the cells, GameSettings, Prefs and the analytics log. Objects read
 * saved keys when they are created, so a test that needs certain keys writes them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/save/Save.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesModule.h"
#include "engine/tween/TweenModule.h"
#include "game/GameInstall.h"
#include "game/settings/GameSettings.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopTutorial.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/player/AnimalButton.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "tests/support/EngineTest.h"

namespace game::test {

using nlohmann::json;

// A roster of two gorilla skins and an eagle skin that needs two advertisements, and a
// shop with one store holding their cells.
class ShopTest : public wc::test::EngineTest {
protected:
    // No UI module is installed here, and the cells built in load() carry no Button; the tests
    // call the shop's methods instead of clicking.
    void SetUp() override {
        EngineTest::SetUp();
        wc::installSave();
        wc::installTween();
        wc::installServices();
        installGame();
    }
    void load(bool clearSaves = false, json shopFields = json::object()) {
        // Eagle1 is not locked on init, yet its two outstanding rewards keep it locked by
        // advertisements. Gorilla2 is free but not active, so it can be selected without
        // unlocking.
        json animals = json::array({{{"animalID", "Gorilla1"}, {"animalType", "Gorilla"}, {"isActive", true}, {"lockedOnInit", false}},
                                    {{"animalID", "Gorilla2"}, {"animalType", "Gorilla"}, {"lockedOnInit", false}},
                                    {{"animalID", "Eagle1"}, {"animalType", "Eagle"}, {"lockedOnInit", false}, {"numRewards", 2}}});
        // Set last, so these two fields win over whatever a caller passes in shopFields.
        shopFields["type"] = "Shop";
        shopFields["hideOnInit"] = false;
        json cells = json::array();
        // The eagle's cell sits in the gorilla store as well, so this scene has no eagle store;
        // the last test builds one itself.
        for (const char* id : {"Gorilla1", "Gorilla2", "Eagle1"})
            cells.push_back({{"name", id},
                             {"components", {{{"type", "Slot"}, {"itemName", id}}}},
                             {"children", {{{"name", "Select2"}}, {{"name", "Select"}}, {{"name", "Unlocked"}},
                                           {{"name", "ItemImage"}}, {{"name", "Locked"}}}}});
        json roots = json::array(
            {{{"name", "GameSettings"},
              {"components", {{{"type", "GameSettings"}, {"CLEAR_SAVES", clearSaves}, {"animalsData", animals}}}}},
             {{"name", "Shop"},
              {"components", {shopFields}},
              {"children", {{{"name", "GorillaStore"}, {"components", {{{"type", "Store"}}}}, {"children", cells}}}}}});
        std::string file = dataDir() + "/scene.json";
        std::ofstream(file) << json{{"name", "Main"}, {"roots", roots}}.dump();
        wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
        step();
    }
    static Slot* cell(const std::string& id) {
        for (Slot* s : Shop::current()->gameObject()->getComponentsInChildren<Slot>(true))
            if (s->itemName == id) return s;
        return nullptr;
    }
};

TEST_F(ShopTest, SelectingASkinSavesTheSelectionInTypeOrder) {
    load();
    Shop::current()->onSlotSelected(cell("Gorilla2"));
    EXPECT_TRUE(cell("Gorilla2")->selected());
    // A type has one selected skin, so choosing Gorilla2 must clear Gorilla1.
    EXPECT_FALSE(cell("Gorilla1")->selected());
    EXPECT_EQ(*GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla), "Gorilla2");
    // Each entry is a type number, a comma and the chosen id, with semicolons between entries.
    // Types without a selection keep their place with an empty id, as 2 to 4 do here.
    EXPECT_EQ(wc::Prefs::getString("ShopSelectedSlots"), "1,Gorilla2;2,;3,;4,");
}

TEST_F(ShopTest, TheLastNeededAdvertisementUnlocksReportsAndSelects) {
    load();
    Slot* eagle = cell("Eagle1");
    ASSERT_TRUE(eagle->lockedByAds());
    eagle->addUnlockAdReward();
    EXPECT_EQ(eagle->numRewardsHas, 1);
    // The progress is kept in the cell and in the animal's description, and both must agree after
    // each advertisement.
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Eagle1")->numRewardsCompleted, 1);
    // One reward of two is not enough, so the eagles still have no active skin.
    EXPECT_FALSE(GameSettings::IsAnimalTypeActive(AnimalType::Eagle));
    eagle->addUnlockAdReward();
    EXPECT_FALSE(eagle->lockedByAds());
    EXPECT_TRUE(eagle->selected());
    EXPECT_EQ(*GameSettings::GetActiveAnimalIDByType(AnimalType::Eagle), "Eagle1");
    // Events are flushed first, so that the unlock is in the log when it is read.
    wc::Services::events().flush();
    int unlocks = 0;
    for (auto& line : wc::AnalyticsLog::read()) {
        // A line without an event name yields an empty string and is skipped like the other
        // events.
        if (line.value("event", "") != "skin_unlock") continue;
        ++unlocks;
        // The dumped text is compared, so the order of the parameters matters as well as their
        // values.
        EXPECT_EQ(line["params"].dump(),
                  R"({"skin_name":"Eagle1","skin_type":"Eagle","skin_rarity":"common","unlock_type":"specific_ads"})");
    }
    EXPECT_EQ(unlocks, 1);
    eagle->addUnlockAdReward();  // nothing more to count
    EXPECT_EQ(eagle->numRewardsHas, 2);
    cell("Gorilla2")->addUnlockAdReward();  // needs no advertisement at all
    EXPECT_EQ(cell("Gorilla2")->numRewardsHas, 0);
}

TEST_F(ShopTest, ClearSavesDeletesOnlyTheShopsOwnKeysOnItsFirstCreation) {
    load(true);
    // Keys written after the settings object's wipe; the next first shop of a run meets them.
    wc::Engine::destroyImmediate(Shop::current()->gameObject());
    // With the old shop destroyed and the statics reset, the next shop counts as the first of the
    // run, and only that one clears keys.
    Shop::resetStatics();
    wc::Prefs::setString("ShopUnlockedSlots", "Gorilla2");
    wc::Prefs::setString("ShopSelectedSlots", "1,Gorilla2");
    wc::Prefs::setInt("CurRandUnlockIDxItem", 3);
    wc::Prefs::setString("LastUsedStore", "0_0");
    wc::Prefs::setInt("NumUnlocks_GorillaStore", 2);
    // The settings object from load(true) is still there with CLEAR_SAVES on, which is what makes
    // this new shop clear its keys.
    wc::GameObject::create("Shop")->addComponent<Shop>();
    EXPECT_FALSE(wc::Prefs::hasKey("ShopUnlockedSlots"));
    EXPECT_FALSE(wc::Prefs::hasKey("ShopSelectedSlots"));
    EXPECT_FALSE(wc::Prefs::hasKey("CurRandUnlockIDxItem"));
    // The last store and the unlock counts were written along with the others but are not among
    // the keys cleared, so roll prices keep their increase.
    EXPECT_TRUE(wc::Prefs::hasKey("LastUsedStore"));
    EXPECT_TRUE(wc::Prefs::hasKey("NumUnlocks_GorillaStore"));
    // The saved Gorilla2 selection is gone before it can be taken over, which leaves the type
    // without a selection.
    EXPECT_EQ(Shop::current()->selectedItem(AnimalType::Gorilla), "");
}

TEST_F(ShopTest, TutorialTopsThePendingRewardUpToTheCoinRollPrice) {
    // Written before the load, so the store starts with two earlier unlocks and the roll price is
    // 500 + 2 * 50 = 600.
    wc::Prefs::setInt("NumUnlocks_GorillaStore", 2);
    load();
    EXPECT_EQ(Shop::GetUnlockByMoneyPriceByAnimalType(AnimalType::Gorilla), 600);
    // There is no elephant store in this scene, and -1 stands for no price.
    EXPECT_EQ(Shop::GetUnlockByMoneyPriceByAnimalType(AnimalType::Elephant), -1);
    wc::GameObject::create("ShopTutorial")->addComponent<ShopTutorial>();
    GameSettings::setNumCoins(100);
    LevelCompleteScreen2::setCollectedDiamonds(50);
    GameSettings::setCurLevel(6);
    ShopTutorial::OnLevelComplete();  // not the level before the tutorial's
    EXPECT_EQ(LevelCompleteScreen2::collectedDiamonds(), 50);
    GameSettings::setCurLevel(7);
    ShopTutorial::OnLevelComplete();
    // The player holds 100 coins and the roll costs 600, so the pending 50 is raised to 500:
    // together they make exactly the price.
    EXPECT_EQ(LevelCompleteScreen2::collectedDiamonds(), 500);
    ShopTutorial::setCompleted(true);
    LevelCompleteScreen2::setCollectedDiamonds(0);
    ShopTutorial::OnLevelComplete();
    // The level and the 100 coins are unchanged, so the completed flag alone is what stops the
    // top-up.
    EXPECT_EQ(LevelCompleteScreen2::collectedDiamonds(), 0);
}

}  // namespace game::test

namespace game::test {

TEST_F(ShopTest, AnAnimalButtonTappedInTheOpenShopShowsThatAnimalsStore) {
    load();
    wc::GameObject* eagles = wc::GameObject::create("EagleStore");
    // Parented to the shop before the Store is added, so that the new store already belongs to it.
    eagles->setParent(Shop::current()->gameObject(), false);
    Store* eagleStore = eagles->addComponent<Store>();
    wc::GameObject* cellGo = wc::GameObject::create("Eagle9");
    cellGo->setParent(eagles, false);
    // Eagle9 is not in the roster, so the cell is given its animal type by hand.
    cellGo->addComponent<Slot>()->animalType = AnimalType::Eagle;
    AnimalButton* eagleBtn = wc::GameObject::create("EagleBtn")->addComponent<AnimalButton>();
    eagleBtn->animalType = AnimalType::Eagle;
    // The shop is open because load() sets hideOnInit to false; the button's behaviour in an open
    // shop is what is tested.
    ASSERT_TRUE(Shop::IsActive());

    Shop::OnAnimalBtnClick(eagleBtn);
    // The active store changes with the tap itself, while the old one is switched off only after
    // the slide, hence the steps before the next check.
    EXPECT_EQ(Shop::current()->activeStore(), eagleStore);
    step(30);  // the stores slide
    EXPECT_FALSE(Shop::current()->gameObject()->findChild("GorillaStore")->activeSelf());
    EXPECT_TRUE(eagles->activeSelf());

    Shop::current()->onAnimalBtnClick(nullptr);  // no button: no change
    EXPECT_EQ(Shop::current()->activeStore(), eagleStore);
}

}  // namespace game::test
