#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Save.h"
#include "engine/tween/TweenModule.h"
#include "game/GameInstall.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/player/AnimalButton.h"
#include "tests/support/EngineTest.h"

namespace game::test {

using nlohmann::json;

// A settings object with a roster and a bar of default buttons, one per type.
class AnimalButtonTest : public wc::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wc::installSave();
        wc::installTween();
        installGame();
        content_ = dataDir() + "/content";
        std::filesystem::create_directories(content_ + "/Resources/Buttons");
        wc::Assets::setContentDir(content_);
    }
    void load(const json& animals, const json& extraRoots = json::array()) {
        json roots = json::array({{{"name", "GameSettings"},
                                   {"components", {{{"type", "GameSettings"}, {"CLEAR_SAVES", false}, {"animalsData", animals}}}}},
                                  {{"name", "Bar"},
                                   {"children", {button("Gorilla", true), button("Elephant", false), button("Eagle", false)}}}});
        for (auto& r : extraRoots) roots.push_back(r);
        std::string file = content_ + "/scene.json";
        std::ofstream(file) << json{{"name", "Main"}, {"roots", roots}}.dump();
        wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
    }
    static json button(const std::string& type, bool selectedOnInit) {
        return {{"name", type + "Btn"},
                {"components", {{{"type", "AnimalButton"}, {"animalType", type}, {"selectedOnInit", selectedOnInit}}}},
                {"children", {{{"name", "Selector"}}}}};
    }
    static json skin(const std::string& id, const std::string& type, bool active, json extra = json::object()) {
        extra["animalID"] = id;
        extra["animalType"] = type;
        extra["isActive"] = active;
        extra["lockedOnInit"] = !active;
        return extra;
    }
    static AnimalButton* of(AnimalType t) {
        for (AnimalButton* b : AnimalButton::allAnimalButtons())
            if (b->animalType == t) return b;
        return nullptr;
    }
    std::string content_;
};

TEST_F(AnimalButtonTest, TheBarShowsActiveTypesAndSelectsTheStartButton) {
    load(json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", false, {{"level", 2}})}));
    AnimalButton::UpdateButtons(false);
    ASSERT_EQ(AnimalButton::allAnimalButtons().size(), 3u);
    EXPECT_TRUE(of(AnimalType::Gorilla)->gameObject()->activeSelf());
    EXPECT_TRUE(of(AnimalType::Gorilla)->selected());
    EXPECT_TRUE(wc::GameObject::find("Selector") != nullptr);
    EXPECT_FALSE(of(AnimalType::Elephant)->gameObject()->activeSelf());
    EXPECT_FALSE(of(AnimalType::Eagle)->gameObject()->activeSelf());
}

TEST_F(AnimalButtonTest, AFreedAnimalsButtonShowsUpAndTheSelectionStays) {
    load(json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", false, {{"level", 2}})}));
    AnimalButton::UpdateButtons(false);
    GameSettings::OnAnimalRescue("Elephant1");
    EXPECT_TRUE(of(AnimalType::Elephant)->gameObject()->activeSelf());
    EXPECT_TRUE(of(AnimalType::Gorilla)->selected());
    EXPECT_FALSE(of(AnimalType::Elephant)->selected());
    AnimalButton::OnAnimalBtnSelected(of(AnimalType::Elephant));
    EXPECT_TRUE(of(AnimalType::Elephant)->selected());
    EXPECT_FALSE(of(AnimalType::Gorilla)->selected());
}

TEST_F(AnimalButtonTest, ASkinsOwnButtonTakesTheDefaultsPlace) {
    std::ofstream(content_ + "/Resources/Buttons/Gold.json")
        << json{{"name", "GoldGorillaBtn"}, {"components", {{{"type", "AnimalButton"}, {"animalType", "Gorilla"}}}}}.dump();
    load(json::array({skin("Gorilla1", "Gorilla", false), skin("Gorilla2", "Gorilla", true, {{"buttonPrefab", "Buttons/Gold"}})}));
    AnimalButton* def = of(AnimalType::Gorilla);
    def->transform()->setLocalPosition({5, 0, 0});
    AnimalButton::UpdateButtons(false);
    AnimalButton* copy = of(AnimalType::Gorilla);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "GoldGorillaBtn");
    EXPECT_FALSE(def->gameObject()->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), wc::Vec3(5, 0, 0));
    EXPECT_EQ(copy->gameObject()->siblingIndex(), 0);
    EXPECT_TRUE(copy->selected());  // the default was the start button

    // Back to a skin without a button: the copy goes and the default shows again.
    GameSettings::SetActiveAnimalByAnimalID("Gorilla1");
    AnimalButton::UpdateButtons(false);
    step();
    EXPECT_EQ(of(AnimalType::Gorilla), def);
    EXPECT_TRUE(def->gameObject()->activeSelf());
    EXPECT_EQ(wc::GameObject::find("GoldGorillaBtn"), nullptr);
}

TEST_F(AnimalButtonTest, TallScreensShrinkFourButtons) {
    json animals = json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", true),
                                skin("Eagle1", "Eagle", true)});
    json bees = button("Special", false);  // never shown or hidden by a rebuild, only scaled
    struct Case {
        int w, h, shown;
        float scale;
    } cases[] = {{1080, 2340, 4, 0.8967f}, {1000, 2000, 4, 0.93f}, {1080, 2340, 3, 1.f}, {1080, 1920, 4, 1.f}};
    for (const Case& c : cases) {
        wc::Engine::resetRun();
        wc::Application::setScreen(c.w, c.h, 320);
        load(animals, c.shown == 4 ? json::array({{{"name", "Bar2"}, {"children", {bees}}}}) : json::array());
        AnimalButton::UpdateButtons(false);
        EXPECT_NEAR(of(AnimalType::Eagle)->transform()->localScale().x, c.scale, 1e-4f) << c.w << "x" << c.h;
        if (c.shown == 4) {
            EXPECT_NEAR(of(AnimalType::Special)->transform()->localScale().x, c.scale, 1e-4f);
        }
    }
}

TEST_F(AnimalButtonTest, ChargeFillsWithGameTimeUnlessBlocked) {
    load(json::array({skin("Gorilla1", "Gorilla", true)}));
    AnimalButton* b = of(AnimalType::Gorilla);
    EXPECT_EQ(b->chargeCoef(), 1.f);
    b->chargeTimeElapsed = 0;
    step(60);  // one second
    EXPECT_NEAR(b->chargeCoef(), 0.25f, 0.01f);
    b->blockCharge();
    step(60);
    EXPECT_NEAR(b->chargeCoef(), 0.25f, 0.01f);
    b->addChargeTime(2);
    step();
    EXPECT_NEAR(b->chargeCoef(), 0.75f, 0.01f);
    b->forceCharge();
    EXPECT_EQ(b->chargeCoef(), 1.f);
    EXPECT_TRUE(b->canUse());
}

}  // namespace game::test

namespace game::test {

TEST_F(AnimalButtonTest, UsesSpendOneShareOfTheChargeAndBadDivisorsUseAMinimum) {
    load(json::array({skin("Gorilla1", "Gorilla", true)}));
    AnimalButton* b = of(AnimalType::Gorilla);
    struct Case {
        float chargeTime;
        int maxItems;
        float elapsed;
        float after;
    } cases[] = {{4, 1, 7, 0}, {4, 1, 3.9f, 3.9f}, {4, 2, 2.00005f, 0}, {4, 2, 4, 2}, {4, 2, 1.9f, 1.9f},
                 {0, 1, 0.5f, 0}, {4, 0, 4, 0}, {-1, -3, 1, 0}};
    for (const Case& c : cases) {
        b->chargeTime = c.chargeTime;
        b->maxItems = c.maxItems;
        b->chargeTimeElapsed = c.elapsed;
        AnimalButton::Use(AnimalType::Gorilla);
        EXPECT_NEAR(b->chargeTimeElapsed, c.after, 1e-6f) << c.chargeTime << " " << c.maxItems << " " << c.elapsed;
        EXPECT_TRUE(std::isfinite(b->chargeCoef()));
    }
    b->chargeTime = 4;
    b->maxItems = 2;
    b->chargeTimeElapsed = 2;
    step();
    EXPECT_TRUE(b->canUse());
}

TEST_F(AnimalButtonTest, ALevelOnlyHidesDefaultsAndTheNextLevelUnblocksTheirCharge) {
    load(json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", true)}),
         json::array({{{"name", "GameController"}, {"components", {{{"type", "GameController"}}}}}}));
    step();  // the level's set-up
    AnimalButton* elephant = of(AnimalType::Elephant);
    AnimalButton* gorilla = of(AnimalType::Gorilla);
    // A final stage keeps only the gorilla and blocks its charge.
    AnimalButton::RemoveFromBar(elephant);
    gorilla->blockCharge();
    step();
    EXPECT_FALSE(elephant->gameObject()->activeSelf());
    EXPECT_EQ(of(AnimalType::Elephant), nullptr);
    EXPECT_TRUE(wc::GameObject::find("Bar")->findChild("ElephantBtn"));

    // The next level's controller rebuilds the bar: the elephant is back, charging again.
    wc::Engine::destroyImmediate(wc::GameObject::find("GameController"));
    wc::GameObject::create("GameController2")->addComponent<GameController>();
    step();
    AnimalButton::UpdateButtons(false);
    EXPECT_EQ(of(AnimalType::Elephant), elephant);
    EXPECT_TRUE(elephant->gameObject()->activeSelf());
    EXPECT_FALSE(gorilla->chargeBlocked());
}

TEST_F(AnimalButtonTest, AJustSelectedButtonCallsNothingUntilItsNextFrame) {
    load(json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", true)}));
    AnimalButton::UpdateButtons(false);
    step();
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Gorilla);
    AnimalButton::OnAnimalBtnSelected(of(AnimalType::Elephant));
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::None);
    step();
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Elephant);
    of(AnimalType::Elephant)->chargeTimeElapsed = 0;
    step();
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::None);
}

TEST_F(AnimalButtonTest, AButtonSelectedWhileHiddenIsCallableOnceShown) {
    load(json::array({skin("Gorilla1", "Gorilla", true), skin("Elephant1", "Elephant", true)}));
    AnimalButton::UpdateButtons(false);
    step();
    AnimalButton* elephant = of(AnimalType::Elephant);
    elephant->gameObject()->setActive(false);
    AnimalButton::OnAnimalBtnSelected(elephant);
    step(2);  // a hidden button takes no per-frame step
    elephant->gameObject()->setActive(true);
    EXPECT_FALSE(elephant->justSelected());
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Elephant);
}

}  // namespace game::test
