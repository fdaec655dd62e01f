/*
 * Plays levels with the bee mode and the power-up bonus and checks how long each lasts, what it
 * shows and what it sets up. The fixture writes a small content folder of its own, builds one
 * scene with enemies, banners, buttons and screens, and loads it at a chosen level number. Tests
 * grant a bonus, move on with reload() and read the static counters in GameController beside the
 * visible banners and buttons. The counters outlive a load, so the order of grant, reload and
 * check matters. The last suite reaches the same grants through the start screen's offers and an
 * advertisement.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/StandInAds.h"
#include "engine/services/StandInConsent.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/services/APIManager.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/player/AnimalButton.h"
#include "game/player/BeesGun.h"
#include "game/player/BeesGunAnimalButton.h"
#include "game/player/StingObject.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/BeesModeUI.h"
#include "game/screens/ForcedBeesModePopup.h"
#include "game/screens/PowerUpBonusVFX.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Three level templates, the second forcing bee mode; a zone of two rigged enemies (one
// without a head bone, one without a rig), an enemy outside the zone, the banners, the
// effects, the forced popup, the start screen's offers and a bar with a gorilla and the
// bees button.
class BeeModeAndPowerUpTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        wc::installAnimation();
        content_ = dataDir() + "/content";
        for (int i = 1; i <= 3; ++i)
            writeResource("Levels/L" + std::to_string(i),
                          {{"name", "L" + std::to_string(i)}, {"components", {{{"type", "LevelObject"}}}}});
        writeResource("Stings/Base", stingModel(true));
        writeResource("Stings/Empty", stingModel(false));
        // The texts still need the game's fonts.
        fs::create_directory_symlink(contentDir() + "/fonts", content_ + "/fonts");
        // From here on assets come from the test's own folder, so a template that was not written
        // above cannot be loaded.
        wc::Assets::setContentDir(content_);
    }

    void writeResource(const std::string& key, const json& data) {
        fs::path file = content_ + "/Resources/" + key + ".json";
        // A file stream does not create missing folders, so they have to exist before the file is
        // opened.
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(file) << data.dump();
    }
    // Marks on the hips and the head, and one on the rig's root that sits on no bone.
    static json stingModel(bool withStings) {
        // The scale differs from the usual 1, so the sting test can tell that the value was taken
        // from the model.
        auto sting = [](const char* name) {
            return json{{"name", name}, {"scale", {2, 2, 2}}, {"components", {{{"type", "StingObject"}}}}};
        };
        json head = {{"name", "Head"}, {"children", withStings ? json::array({sting("HeadSting")}) : json::array()}};
        json hips = {{"name", "Hips"}, {"children", json::array({head})}};
        // JSON values are copied when they are nested, so this sting must be added before the rig
        // takes its copy of the hips.
        if (withStings) hips["children"].push_back(sting("HipSting"));
        json rig = {{"name", "Rig"}, {"components", {{{"type", "Animator"}}}}, {"children", json::array({hips})}};
        if (withStings) rig["children"].push_back(sting("Loose"));
        return {{"name", "StingsModel"}, {"children", json::array({rig})}};
    }
    // Builds Rig, Hips and Head in the same shape as the sting model, leaving out the head or the
    // whole rig on request. Without a rig the enemy is just a character with no animator.
    static json enemy(const std::string& name, bool rig, bool head) {
        json e = {{"name", name}, {"components", {{{"type", "Character"}}}}};
        if (!rig) return e;
        json hips = {{"name", "Hips"}, {"children", head ? json::array({{{"name", "Head"}}}) : json::array()}};
        e["children"] = {{{"name", "Rig"}, {"components", {{{"type", "Animator"}}}}, {"children", {hips}}}};
        return e;
    }
    static json banner(const char* name, const char* type) {
        return uiObject(name, json::array({{{"type", type}}}),
                        json::array({uiObject("LeftLevelsTF", json::array({{{"type", "Text"}}}))}));
    }
    static json offer(const char* name) {
        json states = json::array({uiObject("Normal"), uiObject("Pressed"), uiObject("Disabled")});
        json comps = json::array({{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "ButtonStated"}}});
        return uiObject(name, comps, states);
    }
    // The number picks the kind of level: 2 is the one listed in beesModeForcedLevels, so load(2)
    // gives a forced bee level, while 1 and 3 start as plain ones. It is saved before the scene
    // loads, since the level to play is chosen during the load.
    void load(int level, const std::string& stings = "Stings/Base") {
        wc::Prefs::setInt("Level", level);
        json settings = {{"levelsPrefabsPaths", {"Levels/L1", "Levels/L2", "Levels/L3"}},
                         {"beesModeForcedLevels", "2"},
                         {"animalsData", json::array({{{"animalID", "Gorilla1"}, {"animalType", "Gorilla"},
                                                       {"isActive", true}, {"lockedOnInit", false}}})}};
        // Without a path the setting is left out altogether, which is a different case from a
        // model that holds no stings.
        if (!stings.empty()) settings["beesStingsCloneBasePrefab"] = stings;
        json roots = levelRoots(settings);
        roots.push_back({{"name", "Zone"},
                         {"components", {{{"type", "ActionZone"}, {"isFirstZone", true}}}},
                         {"children", {enemy("Rigged", true, true), enemy("NoHead", true, false), enemy("NoRig", false, false)}}});
        // Has the same rig and bones as "Rigged" and differs only in standing outside the zone, so
        // the lack of stings on it can have no other cause.
        roots.push_back(enemy("Outsider", true, true));
        roots.push_back({{"name", "Gun"}, {"components", {{{"type", "BeesGun"}}}}});
        roots.push_back({{"name", "Vfx"}, {"components", {{{"type", "PowerUpBonusVFX"}}}}});
        // The gorilla button starts selected, so a test can see the selection move from it to the
        // bees button.
        json bar = uiObject("Bar", json::array(),
                            json::array({uiObject("GorillaBtn",
                                                  json::array({{{"type", "AnimalButton"}, {"animalType", "Gorilla"}, {"selectedOnInit", true}}}),
                                                  json::array({uiObject("Selector")})),
                                         uiObject("BeesBtn", json::array({{{"type", "BeesGunAnimalButton"}, {"animalType", "Special"}}}),
                                                  json::array({uiObject("Selector")}))}));
        json popup = uiObject("ForcedPopup", json::array({{{"type", "ForcedBeesModePopup"}}}), json::array({button("OkBtn")}));
        json start = uiObject("StartScreen", json::array({{{"type", "StartScreen"}}}),
                              json::array({offer("BeesModeBtn"), offer("PowerUpBtn")}));
        roots.push_back(uiObject("UI", json::array({{{"type", "Canvas"}}}),
                                 json::array({banner("BeesBanner", "BeesModeUI"), banner("PowerUpBanner", "ActivePowerUpUI"),
                                              bar, popup, start})));
        addScene("Level", roots);
        loadNow("Level");
        // Gives the scene's objects two frames to set themselves up before a test reads them.
        step(2);
    }
    // The in-level restart, through the fade, to the next load of the same scene.
    void reload() {
        GameController::current()->restart(true);
        stepSeconds(2.5f);
        step(2);
    }

    // Reduces a banner to one string: "hidden" when it is missing or switched off, otherwise its
    // number as shown. Only the banner's own active flag is looked at, not that of its parents.
    static std::string bannerText(wc::Component* banner) {
        if (!banner || !banner->gameObject()->activeSelf()) return "hidden";
        return GameObjectHelper::getChildComponentByName<wc::Text>(banner->gameObject(), "LeftLevelsTF")->text();
    }
    static std::string beesBanner() { return bannerText(BeesModeUI::current()); }
    static std::string powerUpBanner() { return bannerText(ActivePowerUpUI::current()); }
    // Null means that no button of this type is in the list, not that the object is gone. Outside
    // bee mode the bees button can still exist without being listed, as the test of the won level
    // shows.
    static AnimalButton* buttonOf(AnimalType t) {
        for (AnimalButton* b : AnimalButton::allAnimalButtons())
            if (b->animalType == t) return b;
        return nullptr;
    }
    static bool startChildShown(const char* name) {
        return GameObjectHelper::getChildByName(StartScreen::current()->gameObject(), name)->activeSelf();
    }
    // Adds up the stings of all characters with this name. The argument true includes inactive
    // objects; the stings start hidden, so without it the count would be 0.
    static int stingsOn(const char* enemyName) {
        int n = 0;
        for (Character* c : Character::allChars())
            if (c->gameObject()->name() == enemyName) n += int(c->gameObject()->getComponentsInChildren<StingObject>(true).size());
        return n;
    }

    std::string content_;
};

TEST_F(BeeModeAndPowerUpTest, BeeModeGrantedInALevelCoversItAndTheNextLoadOnly) {
    load(1);
    EXPECT_FALSE(GameController::IsBeeMode);
    EXPECT_FALSE(BeesGun::current()->gameObject()->activeSelf());
    EXPECT_EQ(buttonOf(AnimalType::Special), nullptr);
    // The count includes the level being played: 2 at the grant, 1 after the first reload, 0 after
    // the second, when the mode ends. The grant therefore covers this level and one more.
    GameController::current()->activateBeeMode();
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 2);
    EXPECT_EQ(beesBanner(), "2");
    EXPECT_TRUE(BeesGun::current()->gameObject()->activeSelf());
    ASSERT_NE(buttonOf(AnimalType::Special), nullptr);
    EXPECT_TRUE(buttonOf(AnimalType::Special)->gameObject()->activeSelf());
    EXPECT_TRUE(buttonOf(AnimalType::Special)->selected());
    EXPECT_FALSE(buttonOf(AnimalType::Gorilla)->selected());
    // With the mode granted, its offer must leave the start screen.
    EXPECT_FALSE(startChildShown("BeesModeBtn"));
    EXPECT_FALSE(ForcedBeesModePopup::IsActive());

    reload();
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 1);
    EXPECT_EQ(beesBanner(), "1");
    EXPECT_TRUE(BeesGun::current()->gameObject()->activeSelf());
    EXPECT_TRUE(buttonOf(AnimalType::Special)->selected());
    EXPECT_EQ(GameController::GetAnaliticsLevelType(), "bee_mode");

    reload();
    EXPECT_FALSE(GameController::IsBeeMode);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 0);
    EXPECT_EQ(beesBanner(), "hidden");
    EXPECT_FALSE(BeesGun::current()->gameObject()->activeSelf());
    EXPECT_EQ(buttonOf(AnimalType::Special), nullptr);
}

TEST_F(BeeModeAndPowerUpTest, AForcedTemplateIsABeeLevelWithNoLevelsLeftAndItsPopupUnlessRestarted) {
    load(2);
    // A forced level is in bee mode with a count of 0, so the count alone does not tell whether
    // the mode is on.
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 0);
    EXPECT_EQ(beesBanner(), "0");
    EXPECT_TRUE(ForcedBeesModePopup::IsActive());
    // The bar, set up in this forced level, has hidden the other animals at its set-up.
    EXPECT_FALSE(buttonOf(AnimalType::Gorilla)->gameObject()->activeSelf());
    // Starting the game must not bring the gorilla button back.
    GameController::StartGame();
    EXPECT_FALSE(buttonOf(AnimalType::Gorilla)->gameObject()->activeSelf());
    EXPECT_TRUE(buttonOf(AnimalType::Special)->gameObject()->activeSelf());
    EXPECT_TRUE(buttonOf(AnimalType::Special)->selected());

    // The popup is closed by its own button first; the restarted level is still forced, but must
    // not open it again.
    clickButton(ForcedBeesModePopup::current()->gameObject(), "OkBtn");
    reload();
    ASSERT_TRUE(GameController::IsRestartedLevel);
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(beesBanner(), "0");
    EXPECT_FALSE(ForcedBeesModePopup::IsActive());
}

TEST_F(BeeModeAndPowerUpTest, AForcedLevelStartsWithTheGunAndAUsableBeesButton) {
    load(2);
    GameController::StartGame();
    step(2);
    EXPECT_TRUE(BeesGun::current()->gameObject()->activeSelf());
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Special);
}

// The bar lives for the whole run: the next level is a new level controller beside it.
TEST_F(BeeModeAndPowerUpTest, AfterAWonBeeLevelTheButtonLeavesAndComesBackUsable) {
    load(1);
    GameController::current()->activateBeeMode();
    GameController::StartGame();
    GameController::current()->onWin(0);
    GameController::LeftNumBeeModeLevels = 1;  // the grant's last level was this one
    // Held across the change of level, because buttonOf() no longer finds this button once the
    // mode has ended.
    wc::Ref<BeesGunAnimalButton> bees(BeesGunAnimalButton::current());
    EXPECT_FALSE(bees->gameObject()->activeSelf());  // the win hides every button itself
    // Only the controller's object is removed, and the bar stays. The step lets it go before a new
    // controller is created, so that current() is the new one.
    wc::Engine::destroy(GameController::current()->gameObject());
    step();
    wc::GameObject::create("NextLevel")->addComponent<GameController>();
    step(2);
    // The count was set to 1 above, and starting the next level uses it up, just as the second
    // reload does in the first test.
    ASSERT_FALSE(GameController::IsBeeMode);
    ASSERT_TRUE(bees);
    EXPECT_EQ(buttonOf(AnimalType::Special), nullptr);
    EXPECT_FALSE(bees->gameObject()->activeSelf());
    EXPECT_FALSE(bees->selected());
    GameController::current()->activateBeeMode();
    // The very same button has to return to the list, not a new one.
    ASSERT_EQ(buttonOf(AnimalType::Special), bees.get());
    EXPECT_TRUE(bees->gameObject()->activeSelf());
    EXPECT_TRUE(bees->selected());
    step(2);
    EXPECT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Special);
}

TEST_F(BeeModeAndPowerUpTest, GrantingBeeModeAgainResetsTheCountWithoutASecondSetUp) {
    load(1);
    GameController::current()->activateBeeMode();
    reload();
    ASSERT_EQ(GameController::LeftNumBeeModeLevels, 1);
    ASSERT_EQ(stingsOn("Rigged"), 2);
    // The level already runs in bee mode, so this grant only lifts the count from 1 to 2. A second
    // set-up would show as extra stings and as a banner reading "2". The next reload then counts
    // down from the new value and gives 1.
    GameController::current()->activateBeeMode();
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 2);
    EXPECT_EQ(stingsOn("Rigged"), 2);
    EXPECT_EQ(beesBanner(), "1");  // written by the one set-up of this level
    reload();
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, 1);
}

TEST_F(BeeModeAndPowerUpTest, OnlyTheZonesCharactersGetHiddenStingsOnTheBonesTheirRigHas) {
    load(1);
    // This character joins the zone after the level was loaded. It has a rig with a hips bone, so
    // the missing bone cannot be why it gets no sting; only its late arrival can.
    wc::GameObject* late = wc::GameObject::create("Late");
    late->addComponent<Character>();
    late->setParent(GameObjectHelper::getSceneObjectByName("Zone"));
    wc::GameObject* rig = wc::GameObject::create("Rig");
    rig->setParent(late);
    rig->addComponent<wc::Animator>();
    wc::GameObject::create("Hips")->setParent(rig);
    GameController::current()->activateBeeMode();

    EXPECT_EQ(stingsOn("Rigged"), 2);  // hips and head; the loose mark sits on no bone
    // The head's sting has no bone to go to here, so only the one on the hips is attached.
    EXPECT_EQ(stingsOn("NoHead"), 1);
    EXPECT_EQ(stingsOn("NoRig"), 0);
    EXPECT_EQ(stingsOn("Outsider"), 0);
    EXPECT_EQ(stingsOn("Late"), 0);
    wc::GameObject* enemy = wc::GameObject::find("Rigged");
    // Walks down bone by bone, so a sting that was attached to the wrong bone is not found.
    wc::GameObject* head = GameObjectHelper::getChildByName(
        GameObjectHelper::getChildByName(GameObjectHelper::getChildByName(enemy, "Rig"), "Hips"), "Head");
    // Accepts the clone with or without the "(Clone)" suffix, so the test does not depend on how
    // copies are named.
    auto* sting = GameObjectHelper::getChildComponentByName<StingObject>(head, "HeadSting(Clone)");
    if (!sting) sting = GameObjectHelper::getChildComponentByName<StingObject>(head, "HeadSting");
    ASSERT_NE(sting, nullptr);
    EXPECT_FALSE(sting->gameObject()->activeSelf());
    EXPECT_EQ(sting->initSc, wc::Vec3(2, 2, 2));
}

TEST_F(BeeModeAndPowerUpTest, AStingModelWithoutStingsEndsTheSetUpBeforeTheSelectionAndThePopup) {
    // The checks show the order of the set-up. Banner, gun and the listing of the bees button come
    // before the stings and are in place, while the selection and the popup come after them and
    // are missing.
    load(2, "Stings/Empty");
    EXPECT_TRUE(GameController::IsBeeMode);
    EXPECT_EQ(beesBanner(), "0");
    EXPECT_TRUE(BeesGun::current()->gameObject()->activeSelf());
    ASSERT_NE(buttonOf(AnimalType::Special), nullptr);
    EXPECT_FALSE(buttonOf(AnimalType::Special)->selected());
    EXPECT_FALSE(ForcedBeesModePopup::IsActive());
    EXPECT_EQ(stingsOn("Rigged"), 0);
    ASSERT_EQ(problems().size(), 1u);
    // Matches only a piece of the message, so the rest of its wording can change freely.
    EXPECT_NE(problems()[0].find("no sting"), std::string::npos);
}

TEST_F(BeeModeAndPowerUpTest, WithoutAStingModelTheRestOfTheSetUpRuns) {
    // Unlike a model without stings, a model that is not set skips just this step, and the
    // selection and the popup still follow.
    load(2, "");
    EXPECT_TRUE(buttonOf(AnimalType::Special)->selected());
    EXPECT_TRUE(ForcedBeesModePopup::IsActive());
    EXPECT_EQ(stingsOn("Rigged"), 0);
}

TEST_F(BeeModeAndPowerUpTest, APowerUpBonusLastsThreeLoadsWhateverTheirOutcome) {
    load(3);
    EXPECT_FALSE(GameController::IsPowerUpActive());
    EXPECT_EQ(powerUpBanner(), "hidden");
    GameController::StartPowerUpBonus();
    EXPECT_TRUE(GameController::IsPowerUpActive());
    // The counter holds the loads still to come, while the banner also counts the present one.
    // They read 2 and "3" at the grant, and 0 and "1" in the last level with the bonus.
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, 2);
    EXPECT_EQ(powerUpBanner(), "3");
    EXPECT_TRUE(PowerUpBonusVFX::allVfxs()[0]->isActive());
    EXPECT_FALSE(startChildShown("PowerUpBtn"));
    step(3);
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, 2);  // later frames do not count the level again

    // The first level is left through the fail screen and the later ones through reload(), so a
    // lost level uses up the bonus like any other.
    GameController::current()->onFail();
    clickButton(GameObjectHelper::getSceneObjectByName("ResultScreens")->findChild("FailScreen"), "RestartBtn");
    stepSeconds(2.5f);
    step(2);
    EXPECT_TRUE(GameController::IsPowerUpActive());
    EXPECT_EQ(powerUpBanner(), "2");
    EXPECT_TRUE(PowerUpBonusVFX::allVfxs()[0]->isActive());

    reload();
    EXPECT_TRUE(GameController::IsPowerUpActive());
    EXPECT_EQ(powerUpBanner(), "1");
    step(5);
    // The bonus is still active here although the counter is 0, so the counter alone cannot say
    // whether it is on.
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, 0);

    reload();
    EXPECT_FALSE(GameController::IsPowerUpActive());
    EXPECT_EQ(powerUpBanner(), "hidden");
    EXPECT_FALSE(PowerUpBonusVFX::allVfxs()[0]->isActive());
    // A load without the bonus leaves the counter at 0 and must not push it below.
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, 0);
}

TEST_F(BeeModeAndPowerUpTest, WithoutALevelControllerThePowerUpBonusIsNotGranted) {
    load(3);
    // Removed at once, with no step in between, so there is no controller left when the bonus is
    // asked for.
    wc::Engine::destroyImmediate(GameController::current()->gameObject());
    GameController::StartPowerUpBonus();
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, 0);
    EXPECT_FALSE(GameController::IsPowerUpActive());
    EXPECT_EQ(powerUpBanner(), "hidden");
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("power-up bonus"), std::string::npos);
}

// The start screen's two offers, each with an advertisement that rewards and one that is
// closed before its reward.
struct OfferCase {
    // Serves as the name to click and as the name of the child whose visibility is checked
    // afterwards.
    const char* button;
    const char* placement;
    bool rewarded;
};

class OfferClickTest : public BeeModeAndPowerUpTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferClickTest, ARewardGrantsTheOfferAndAClosedAdvertisementNothing) {
    const OfferCase c = GetParam();
    load(3);
    wc::GameObject::create("APIManager")->addComponent<APIManager>();
    wc::StandInAds& ads = *wc::Services::standInAds();
    // The advertisement has to be ready before the click. The wait below is added up from the
    // configured times plus a small margin, so it follows a change of the configuration.
    wc::Services::standInConsent()->answer(true);
    stepSeconds(0.1f + ads.config().initSeconds + ads.config().loadSeconds + 0.1f);
    ASSERT_TRUE(APIManager::IsRewardedAdReady());
    clickButton(StartScreen::current()->gameObject(), c.button);
    // If no advertisement opened, the outcome below would prove nothing, so the test stops here.
    ASSERT_TRUE(ads.overlayVisible());
    if (c.rewarded) {
        // Half a second longer than the whole advertisement, so the reward has been given by the
        // time the results are read.
        stepSeconds(ads.config().showSeconds + 0.5f);
    } else {
        // Closes the advertisement one second in. This relies on showSeconds being longer than
        // that; otherwise the reward would already have been earned.
        stepSeconds(1);
        ads.closeOverlay();
        stepSeconds(1);
    }
    // Each case checks both bonuses, so a reward that reached the wrong one would fail. With
    // "BeesModeBtn" rewarded, the bee count is 2 and the power-up count stays 0; with either one
    // closed early, both stay 0.
    const bool bees = std::string(c.button) == "BeesModeBtn";
    EXPECT_EQ(GameController::IsBeeMode, bees && c.rewarded);
    EXPECT_EQ(GameController::LeftNumBeeModeLevels, bees && c.rewarded ? 2 : 0);
    EXPECT_EQ(GameController::IsPowerUpActive(), !bees && c.rewarded);
    EXPECT_EQ(GameController::numPowerUpLevelsLeft, !bees && c.rewarded ? 2 : 0);
    // Without the reward the offer has to stay on the start screen.
    EXPECT_EQ(startChildShown(c.button), !c.rewarded);
    // Flushed first, so that events still waiting to be sent are among those read below.
    wc::Services::events().flush();
    auto started = events("video_ads_started");
    // Exactly one start is reported, even when the advertisement is closed early.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"]["placement"], c.placement);
}

// Crosses both offers with both outcomes, and each offer carries the placement name expected in
// its event.
INSTANTIATE_TEST_SUITE_P(BothOffers, OfferClickTest,
                         ::testing::Values(OfferCase{"PowerUpBtn", "rewarded_power_up", true},
                                           OfferCase{"PowerUpBtn", "rewarded_power_up", false},
                                           OfferCase{"BeesModeBtn", "bees_mode_activate_rew", true},
                                           OfferCase{"BeesModeBtn", "bees_mode_activate_rew", false}));

}  // namespace
}  // namespace game::test
