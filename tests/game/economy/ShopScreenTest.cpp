/*
 * Runs the shop's screen on a small scene and checks its pages, tabs, fades, coin roll and
 * tutorial. load() writes the roster, stores, tabs and controls to a JSON file, loads it as the
 * single scene and steps one frame; after that the helpers find objects by path below the shop's
 * panel. Buttons and tabs are triggered through their handlers, and only the tutorial test feeds
 * pointer events. Time passes only through stepped frames, so a check placed before the steps sees
 * an animation's start and one placed after them its end. Prefs carries the last store and the
 * unlock counts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/save/Prefs.h"
#include "engine/save/Save.h"
#include "engine/services/ServicesModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIModule.h"
#include "game/GameInstall.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopTutorial.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/economy/StoreSelectBtn.h"
#include "game/economy/SubstoreIndicator.h"
#include "game/economy/SubstoresIndicator.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/EngineTest.h"

namespace game::test {
namespace {

using nlohmann::json;

// The id serves both as the object's name and as the Slot's itemName, the field by which cell()
// finds it again. A doubled brace such as {{"name", "Select"}} becomes a JSON object with one key,
// not an array.
json cellJson(const std::string& id) {
    return {{"name", id},
            {"components", {{{"type", "Button"}}, {{"type", "Slot"}, {"itemName", id}}}},
            {"children", {{{"name", "Select2"}}, {{"name", "Select"}}, {{"name", "Unlocked"}}, {{"name", "ItemImage"}}, {{"name", "Locked"}}}}};
}

// Children as a vector: a brace list of one json is that json itself to some compilers, not
// a list holding it.
json named(const std::string& name, json components = json::array(), const std::vector<json>& children = {}) {
    // Converting the vector gives an array even when it is empty, so "children" has the same type
    // in every object built here.
    return {{"name", name}, {"components", components}, {"children", json(children)}};
}

// A shop of three stores: gorillas without pages, eagles on three pages (the second with two
// locked skins), and elephants, whose only skin is locked, so their tab is dimmed.
class ShopScreenTest : public wc::test::EngineTest {
protected:
    // The installs have to come before load(), whose JSON names engine and game components by
    // their type.
    void SetUp() override {
        EngineTest::SetUp();
        wc::installSave();
        wc::installTween();
        wc::installUI();
        wc::installServices();
        installGame();
    }
    void load(json extraRoots = json::array()) {
        // Entries without lockedOnInit start locked, as the coin-roll test expects of Eagle2 and
        // Eagle4. Only Gorilla1 and Eagle1 start active, which leaves the elephants without an
        // active skin.
        json animals = json::array({{{"animalID", "Gorilla1"}, {"animalType", "Gorilla"}, {"isActive", true}, {"lockedOnInit", false}},
                                    {{"animalID", "Gorilla2"}, {"animalType", "Gorilla"}, {"lockedOnInit", false}},
                                    {{"animalID", "Eagle1"}, {"animalType", "Eagle"}, {"isActive", true}, {"lockedOnInit", false}},
                                    {{"animalID", "Eagle2"}, {"animalType", "Eagle"}},
                                    {{"animalID", "Eagle3"}, {"animalType", "Eagle"}},
                                    {{"animalID", "Eagle4"}, {"animalType", "Eagle"}},
                                    {{"animalID", "Elephant1"}, {"animalType", "Elephant"}}});
        // A tab names its store by the full scene path, so this prefix must match the nesting
        // built below; renaming or moving a level there means changing it here too.
        const std::string stores = "ShopUI/Shop/MainCont/UI/Stores/";
        json tabs = json::array();
        for (const char* s : {"Gorilla", "Eagle", "Elephant"})
            tabs.push_back(named(std::string(s) + "Tab", {{{"type", "StoreSelectBtn"}, {"store", stores + s + "Store"}}},
                                 {named("Normal"), named("Selected")}));
        // Stores and tabs are listed in the same order: gorillas, eagles, elephants. The tests
        // rely on it when they read saved text such as "1_2", which counts from zero and means the
        // eagles' third page.
        json ui = json::array(
            {named("SubstorePrevBtn", {{{"type", "Button"}}}), named("SubstoreNextBtn", {{{"type", "Button"}}}),
             named("CloseBtn", {{{"type", "Button"}}}), named("WatchAdsToUnlockBtn", {{{"type", "Button"}}}),
             named("Stores", json::array(),
                   {named("GorillaStore", {{{"type", "Store"}}}, {cellJson("Gorilla1"), cellJson("Gorilla2")}),
                    named("EagleStore", {{{"type", "Store"}}},
                          {named("SubStore1", json::array(), {cellJson("Eagle1")}),
                           named("SubStore2", json::array(), {cellJson("Eagle2"), cellJson("Eagle4")}),
                           named("SubStore3", json::array(), {cellJson("Eagle3")})}),
                    named("ElephantStore", {{{"type", "Store"}}}, {cellJson("Elephant1")})}),
             named("Tabs", json::array(), tabs),
             named("SubstoresIndicator", {{{"type", "SubstoresIndicator"}}},
                   {named("BaseIndicator", json::array(), {named("Active"), named("Inactive")})})});
        json roots = json::array(
            {named("GameSettings", {{{"type", "GameSettings"}, {"CLEAR_SAVES", false}, {"animalsData", animals}}}),
             named("ShopUI", {{{"type", "Canvas"}}},
                   {named("Shop", {{{"type", "Shop"}, {"defaultUnlockedItems", {"Gorilla1"}}}}, {named("MainCont", json::array(), {named("UI", json::array(), ui)})})})});
        // Extra roots are appended, so the settings and the shop come before them in the file.
        for (auto& r : extraRoots) roots.push_back(r);
        std::string file = dataDir() + "/scene.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the scene loader reads it.
        std::ofstream(file) << json{{"name", "Main"}, {"roots", roots}}.dump();
        wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
        step();
    }
    // This and the helpers below look things up on each call, so they follow the new shop when a
    // test loads a second scene. They need a loaded scene.
    static Shop* shop() { return Shop::current(); }
    static wc::GameObject* ui() { return shop()->panel(); }
    static wc::GameObject* find(const std::string& path) { return ui()->findPath(path); }
    static Store* store(const std::string& name) { return find("Stores/" + name)->getComponent<Store>(); }
    static StoreSelectBtn* tab(const std::string& name) { return find("Tabs/" + name)->getComponent<StoreSelectBtn>(); }
    static void click(const std::string& path) { find(path)->getComponent<wc::Button>()->onClick().invoke(); }
    // Searches the whole shop instead of using a path, because cells lie at different depths:
    // directly under GorillaStore, but one page further down in EagleStore. An unknown id gives
    // null.
    static Slot* cell(const std::string& id) {
        for (Slot* s : shop()->gameObject()->getComponentsInChildren<Slot>(true))
            if (s->itemName == id) return s;
        return nullptr;
    }
    // Turns seconds into frames at 60 a second, so 0.4 s is 24 frames and 2.1 s is 126. Adding 0.5
    // rounds to the nearest frame, where a product just below a whole number would otherwise lose
    // one.
    void seconds(float s) { step(int(s * 60.f + 0.5f)); }
    // One flag for each dot, in page order; an empty entry counts as unlit.
    std::vector<bool> dots() {
        std::vector<bool> out;
        for (auto& d : SubstoresIndicator::current()->activeIndicators()) out.push_back(d && d->isActiveState());
        return out;
    }
};

TEST_F(ShopScreenTest, PagesSlideOneAtATimeWithTheirButtonsAndDots) {
    load();
    shop()->open(false);
    // The false argument switches without a slide, so the first page can be checked after a single
    // frame.
    shop()->setActiveStore(store("EagleStore"), false);
    step();
    Store* eagles = store("EagleStore");
    ASSERT_EQ(eagles->subStoreCount(), 3);
    EXPECT_FALSE(find("SubstorePrevBtn")->activeSelf());
    EXPECT_TRUE(find("SubstoreNextBtn")->activeSelf());
    ASSERT_EQ(dots(), (std::vector<bool>{true, false, false}));
    // Dot positions are measured from the base indicator, so the check doesn't depend on where
    // that one stands.
    const float base = GameObjectHelper::getChildByName(SubstoresIndicator::current()->gameObject(), "BaseIndicator")
                           ->transform()->localPosition().x;
    std::vector<float> xs;
    for (auto& d : SubstoresIndicator::current()->activeIndicators()) xs.push_back(d->transform()->localPosition().x - base);
    // The dots are 35 apart and start one and a half spacings to the left: (0 - 1.5) * 35 = -52.5,
    // then -17.5 and 17.5.
    EXPECT_EQ(xs, (std::vector<float>{-52.5f, -17.5f, 17.5f}));

    click("SubstoreNextBtn");
    EXPECT_TRUE(eagles->isSwitchStoreAnim());
    click("SubstoreNextBtn");  // ignored while sliding
    seconds(0.4f);
    // Had the second click been queued or counted, the index would now be on its way to 2.
    EXPECT_EQ(eagles->curActiveSubStore(), 1);
    EXPECT_FALSE(eagles->subStore(0)->activeSelf());
    EXPECT_TRUE(eagles->subStore(1)->activeSelf());
    EXPECT_EQ(dots(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(find("SubstorePrevBtn")->activeSelf());
    EXPECT_TRUE(eagles->doItemBelongsCurSubStore("Eagle4"));
    EXPECT_FALSE(eagles->doItemBelongsCurSubStore("Eagle1"));

    click("SubstoreNextBtn");
    seconds(0.4f);
    EXPECT_EQ(eagles->curActiveSubStore(), 2);
    EXPECT_FALSE(find("SubstoreNextBtn")->activeSelf());
    // The button is hidden by now, so the method is called directly; it must neither start a slide
    // nor move past the page.
    eagles->switchNextSubStore(true);  // the last page
    EXPECT_FALSE(eagles->isSwitchStoreAnim());
    EXPECT_EQ(eagles->curActiveSubStore(), 2);
    EXPECT_FLOAT_EQ(eagles->subStore(2)->transform()->localPosition().x, 0);
    // Store 1 and page 2, both counted from zero: the page reached last has been saved.
    EXPECT_EQ(wc::Prefs::getString("LastUsedStore"), "1_2");
}

TEST_F(ShopScreenTest, TabsSlideToTheirStoreAndDimWithoutAnActiveSkin) {
    load();
    shop()->open(true);
    seconds(0.6f);
    EXPECT_TRUE(tab("GorillaTab")->selected());
    // The elephants' only skin is locked, so their tab is half transparent and can't be pressed,
    // while Eagle1 keeps the eagles' tab at full strength.
    EXPECT_FLOAT_EQ(tab("ElephantTab")->cg->alpha(), 0.5f);
    EXPECT_FALSE(tab("ElephantTab")->button()->interactable());
    EXPECT_FLOAT_EQ(tab("EagleTab")->cg->alpha(), 1.f);

    tab("EagleTab")->onClick();
    // The active store changes as soon as the slide begins, although the new store still stands
    // more than 1000 units to the right and only reaches 0 at the end.
    EXPECT_EQ(shop()->activeStore(), store("EagleStore"));
    EXPECT_TRUE(store("EagleStore")->isSwitchStoreAnim());
    EXPECT_GT(store("EagleStore")->transform()->localPosition().x, 1000.f);
    tab("GorillaTab")->onClick();  // ignored during the slide
    EXPECT_EQ(shop()->activeStore(), store("EagleStore"));
    seconds(0.4f);
    // The store being left is switched off by the time the slide has ended, so only one store
    // remains visible.
    EXPECT_FALSE(store("GorillaStore")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(store("EagleStore")->transform()->localPosition().x, 0);
    EXPECT_TRUE(tab("EagleTab")->selected());
    EXPECT_FALSE(tab("GorillaTab")->selected());
    EXPECT_EQ(wc::Prefs::getString("LastUsedStore"), "1_0");
}

TEST_F(ShopScreenTest, ReopeningShowsTheLastUsedStoreAndPage) {
    struct Case {
        const char* saved;
        const char* store;
        int page;
    };
    // The text is a store number and a page number. A page that can't be read or doesn't exist
    // keeps the store and falls back to page 0, as "1_x" and "1_9" do. A store outside 0 to 2, or
    // a text without exactly two parts, falls back to the gorillas.
    for (const Case& c : {Case{"1_2", "EagleStore", 2}, Case{"1_x", "EagleStore", 0}, Case{"1_9", "EagleStore", 0},
                          Case{"3_0", "GorillaStore", 0}, Case{"-1_2", "GorillaStore", 0}, Case{"1", "GorillaStore", 0},
                          Case{"1_2_3", "GorillaStore", 0}}) {
        SCOPED_TRACE(c.saved);
        wc::Engine::resetRun();
        // Written after the reset and before the load, so that the new shop finds this text when
        // it opens.
        wc::Prefs::setString("LastUsedStore", c.saved);
        load();
        shop()->open(false);
        EXPECT_EQ(shop()->activeStore(), store(c.store));
        EXPECT_EQ(shop()->activeStore()->curActiveSubStore(), c.page);
    }
}

TEST_F(ShopScreenTest, OpeningAndClosingFadeAndIgnoreTapsMeanwhile) {
    load();
    // This scene leaves hideOnInit out, and the shop hides itself on loading; ShopTest sets the
    // field to false to have it open from the start.
    EXPECT_FALSE(Shop::IsActive());
    EXPECT_FALSE(shop()->gameObject()->activeSelf());
    shop()->open(true);
    wc::CanvasGroup* g = shop()->gameObject()->getComponent<wc::CanvasGroup>();
    // The shop counts as active from the call on, but it is almost transparent and lets taps
    // through until the fade is over.
    EXPECT_TRUE(Shop::IsActive());
    EXPECT_NEAR(g->alpha(), 0.001f, 1e-4f);
    EXPECT_FALSE(g->blocksRaycasts());
    seconds(0.6f);
    EXPECT_FLOAT_EQ(g->alpha(), 1.f);
    EXPECT_TRUE(g->blocksRaycasts());

    click("CloseBtn");
    // Closing ends the active state at once; isClosing() covers the fade that follows, and it is
    // what makes the next open() do nothing.
    EXPECT_FALSE(Shop::IsActive());
    EXPECT_TRUE(shop()->isClosing());
    shop()->open(true);  // ignored while it fades out
    EXPECT_FALSE(Shop::IsActive());
    seconds(0.35f);
    EXPECT_FALSE(shop()->gameObject()->activeSelf());
    EXPECT_FALSE(shop()->isClosing());

    // A pending advertisement of the shop blocks closing for at most 2 s.
    shop()->open(false);
    shop()->onWatchAdsToUnlockBtnClick();
    shop()->close(false);
    // The refused close leaves the shop as it was, and the request is not remembered: after the 2
    // s a new close() is needed.
    EXPECT_TRUE(Shop::IsActive());
    seconds(2.1f);
    shop()->close(false);
    EXPECT_FALSE(Shop::IsActive());
}

TEST_F(ShopScreenTest, ACoinRollBlinksAroundThePageThenUnlocksOneSkin) {
    load();
    GameSettings::setNumCoins(1200);
    shop()->open(false);
    shop()->setActiveStore(store("EagleStore"), false);
    // The roll draws only from the page on show. Here that means Eagle2 and Eagle4; Eagle3 is
    // locked too, but lies on another page.
    store("EagleStore")->setActiveSubstore(1);
    shop()->onMoneyUnlockRandomBtnClick();
    // The first roll in a store costs 500, so 1200 becomes 700. Each earlier unlock there adds 50,
    // which makes the next price 550.
    EXPECT_EQ(GameSettings::NumCoins(), 700);
    EXPECT_EQ(store("EagleStore")->getUnlockByMoneyPrice(), 550);
    // The coins are taken and the unlock is counted when the roll starts, before a skin has been
    // won.
    EXPECT_EQ(wc::Prefs::getInt("NumUnlocks_EagleStore", 0), 1);
    EXPECT_TRUE(shop()->isRandomUnlockItemAnim);
    EXPECT_TRUE(shop()->clicksBlocker()->activeSelf());
    // A paid roll also completes the tutorial.
    EXPECT_TRUE(ShopTutorial::Completed());
    shop()->onMoneyUnlockRandomBtnClick();  // no second roll, and no coins taken for one
    EXPECT_EQ(GameSettings::NumCoins(), 700);
    seconds(1.7f);  // five turns land at about 1.8 s
    EXPECT_TRUE(cell("Eagle2")->locked() && cell("Eagle4")->locked());
    // Now 3.2 s in, past the landing and the release of the blocker.
    seconds(1.5f);
    EXPECT_FALSE(shop()->isRandomUnlockItemAnim);
    EXPECT_FALSE(shop()->clicksBlocker()->activeSelf());
    // Which skin wins is left to chance, so the test only asks that exactly one of the two is
    // still locked.
    EXPECT_NE(cell("Eagle2")->locked(), cell("Eagle4")->locked());
    Slot* won = cell("Eagle2")->locked() ? cell("Eagle4") : cell("Eagle2");
    EXPECT_TRUE(won->selected());
    EXPECT_EQ(*GameSettings::GetActiveAnimalIDByType(AnimalType::Eagle), won->itemName);
    // The index goes up by one with each random unlock: 1 here, 2 after the next.
    EXPECT_EQ(Shop::randomUnlockIdx(), 1);

    // One candidate left: it is unlocked at once, with no blocker or turns.
    shop()->onMoneyUnlockRandomBtnClick();
    EXPECT_FALSE(shop()->isRandomUnlockItemAnim);
    EXPECT_FALSE(cell("Eagle2")->locked() || cell("Eagle4")->locked());
    EXPECT_EQ(Shop::randomUnlockIdx(), 2);
}

TEST_F(ShopScreenTest, TheTutorialTopsUpTheCoinsOpensItsStoreAndEndsWithTheSecondTouch) {
    // The tutorial's own level, with fewer coins than a first roll costs. Creating the tutorial
    // raises the 300 to 500, exactly that price.
    GameSettings::setCurLevel(8);
    GameSettings::setNumCoins(300);
    load({named("HUD", {{{"type", "UIManager"}}}), named("StartScreen", {{{"type", "StartScreen"}}}),
          named("ShopTutorial", {{{"type", "ShopTutorial"}, {"shopAnimalType", "Eagle"}, {"subStoreIdx", 1}}},
                {named("TutorPart1"), named("TutorPart2")})});
    step();
    ShopTutorial* t = ShopTutorial::current();
    ASSERT_TRUE(t);
    wc::GameObject* hint1 = t->gameObject()->findChild("TutorPart1");
    wc::GameObject* hint2 = t->gameObject()->findChild("TutorPart2");
    EXPECT_EQ(GameSettings::NumCoins(), 500);
    // Completion is recorded when the tutorial starts, while it is still running, so the two
    // states have to be checked separately.
    EXPECT_TRUE(ShopTutorial::Completed());
    EXPECT_TRUE(ShopTutorial::IsActive());
    EXPECT_TRUE(hint1->activeSelf());
    // Press and release each get a step of their own, so they are handled in separate frames.
    auto touch = [this] {
        wc::Input::feedPointer(wc::PointerEventType::Down, 0, {10, 10});
        step();
        wc::Input::feedPointer(wc::PointerEventType::Up, 0, {10, 10});
        step();
    };
    touch();
    EXPECT_FALSE(hint1->activeSelf());
    // The first touch only removes the first hint; the second one waits until the shop is open.
    EXPECT_FALSE(hint2->activeSelf());
    shop()->open(false);
    // The store and page come from the shopAnimalType and subStoreIdx given in the scene above,
    // not from the default first store.
    EXPECT_EQ(shop()->activeStore(), store("EagleStore"));
    EXPECT_EQ(store("EagleStore")->curActiveSubStore(), 1);
    step();
    EXPECT_TRUE(t->isTutotPart2());
    EXPECT_TRUE(hint2->activeSelf());
    touch();
    EXPECT_FALSE(ShopTutorial::IsActive());

    // A completed tutorial removes itself at its next creation.
    wc::Engine::resetRun();
    load({named("ShopTutorial", {{{"type", "ShopTutorial"}}})});
    // This depends on the completed flag outliving resetRun(); the new scene itself sets nothing
    // that would stop the tutorial.
    EXPECT_FALSE(ShopTutorial::current());
}

}  // namespace
}  // namespace game::test
