/*
 * Checks the small displays around a level: the progress bar towards the next animal, the level
 * text, the mark for new levels, the bonus banners and the power-up effects. `load` stores the
 * level number, adds the display under test to the roots of a level scene and loads it. The cases
 * then step so that the objects can set themselves up, and read their active flags and texts. The
 * bar runs through a table of levels; the others are single cases.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/save/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/HideOnLevelRepeat.h"
#include "game/cycle/LevelTF.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/AnimalLevelsProgressBar.h"
#include "game/screens/BeesModeUI.h"
#include "game/screens/LevelProgressPoint.h"
#include "game/screens/PowerUpBonusVFX.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class ScreensTest : public CycleTest {
protected:
    // The level number is stored before the scene loads, so the objects find it when they start.
    // Extra roots go behind those of the level and leave their positions unchanged.
    void load(int level, const json& extraRoots = json::array(), const json& settings = json::object()) {
        wc::Prefs::setInt("Level", level);
        json roots = levelRoots(settings);
        for (auto& r : extraRoots) roots.push_back(r);
        addScene("Level", roots);
        loadNow("Level");
    }
    // The three children are the looks of a point, and `state` tells which one is active.
    static json point() {
        return uiObject("ProgressPoint", json::array(),
                        json::array({uiObject("ActiveState"), uiObject("CompleteState"), uiObject("UncompleteState")}));
    }
    // The scene holds one point; the bar itself has to supply the others it needs.
    static json bar() {
        return uiObject("AnimalBar", json::array({{{"type", "AnimalLevelsProgressBar"}}}),
                        json::array({point(), uiObject("FinalLevelTxt", json::array({{{"type", "Text"}}}))}));
    }
    static std::string state(LevelProgressPoint* p) {
        for (const char* s : {"ActiveState", "CompleteState", "UncompleteState"})
            if (GameObjectHelper::getChildByName(p->gameObject(), s)->activeSelf()) return s;
        // An empty name matches none of the three looks, so a point without an active look fails
        // the comparison.
        return "";
    }
};

// `finalText` is not the text of the label: "shown" or "hidden" says whether the label is active.
// The text itself must be the number in `end`.
struct BarCase {
    int level;
    int start, end;  // expected points; start 0: the bar stays hidden
    const char* finalText;
};

class AnimalBarTest : public ScreensTest, public ::testing::WithParamInterface<BarCase> {};

// For level 3, with animals at 5 and 12, the bar covers levels 1 to 5. Levels 1 and 2 are
// complete, 3 is active, 4 and 5 are still to come.
TEST_P(AnimalBarTest, TheBarShowsTheLevelsUpToTheNextAnimal) {
    const BarCase c = GetParam();
    load(c.level, json::array({bar()}), {{"animalOpenLevels", {5, 12}}});
    step(2);
    AnimalLevelsProgressBar* b = AnimalLevelsProgressBar::current();
    ASSERT_NE(b, nullptr);
    if (c.start == 0) {
        EXPECT_FALSE(b->gameObject()->activeSelf());
        // For a hidden bar, the range, points and label are not compared.
        return;
    }
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->startLevel, c.start);
    EXPECT_EQ(b->endLevel, c.end);
    // Both ends count: 1 to 5 needs five points, 6 to 12 needs seven.
    ASSERT_EQ(int(b->progressPoints.size()), c.end - c.start + 1);
    // The width goes by the gaps between points, 35 for each: 1 to 5 has four gaps and gives 140,
    // 6 to 12 has six and gives 210.
    EXPECT_FLOAT_EQ(wc::RectTransform::of(b->gameObject())->size().x, 35.f * float(c.end - c.start));
    for (int i = 0; i <= c.end - c.start; ++i) {
        int level = c.start + i;
        LevelProgressPoint* p = b->progressPoints[size_t(i)].get();
        EXPECT_EQ(state(p), level < c.level ? "CompleteState" : level == c.level ? "ActiveState" : "UncompleteState");
        EXPECT_FLOAT_EQ(p->rt()->anchoredPosition().x, 35.f * float(i));
    }
    wc::GameObject* txt = GameObjectHelper::getChildByName(b->gameObject(), "FinalLevelTxt");
    EXPECT_EQ(txt->getComponent<wc::Text>()->text(), std::to_string(c.end));
    // At level 5 the last point is the active one, and the label is hidden there.
    EXPECT_EQ(txt->activeSelf(), std::string(c.finalText) == "shown");
}

// Level 5 still belongs to the first range, and level 6 starts the next one right after it. Level
// 13 is past the last animal, so there is nothing to count towards.
INSTANTIATE_TEST_SUITE_P(OpenLevels5And12, AnimalBarTest,
                         ::testing::Values(BarCase{3, 1, 5, "shown"}, BarCase{5, 1, 5, "hidden"},
                                           BarCase{6, 6, 12, "shown"}, BarCase{13, 0, 0, ""}));

TEST_F(ScreensTest, LevelTextAndTheRepeatedLevelMark) {
    json texts = uiObject("Texts", json::array({{{"type", "Canvas"}}}),
                          json::array({uiObject("LevelLabel", json::array({{{"type", "LevelTF"}, {"prefix", "LVL "}}}),
                                                json::array({uiObject("Label", json::array({{{"type", "Text"}}}))})),
                                       uiObject("NewMark", json::array({{{"type", "HideOnLevelRepeat"}}}))}));
    // Two prefabs make two different levels: level 2 is played for the first time, while level 3
    // goes beyond the list and counts as a repeat.
    json settings = {{"levelsPrefabsPaths", {"Assets/Resources/Levels/Level1.prefab", "Assets/Resources/Levels/Level2.prefab"}}};
    load(2, json::array({texts}), settings);
    step();
    wc::GameObject* root = GameObjectHelper::getSceneObjectByName("Texts");
    wc::GameObject* label = GameObjectHelper::getChildByName(root, "LevelLabel");
    EXPECT_EQ(GameObjectHelper::getChildByName(label, "Label")->getComponent<wc::Text>()->text(), "LVL 2");
    EXPECT_TRUE(GameObjectHelper::getChildByName(root, "NewMark")->activeSelf());

    // Clears the first run, so that the lookups below find the objects of the second load and not
    // those of level 2.
    wc::Engine::resetRun();
    load(3, json::array({texts}), settings);
    step();
    EXPECT_FALSE(GameObjectHelper::getChildByName(GameObjectHelper::getSceneObjectByName("Texts"), "NewMark")->activeSelf());
}

// Both banners take their number from a GameController counter when they are activated, so the
// counter is set first. The effects have no single current object; the static calls must reach all
// that are registered.
TEST_F(ScreensTest, BannersShowTheLevelsLeftAndTheEffectsSwitchTogether) {
    auto banner = [](const char* name, const char* type) {
        return uiObject(name, json::array({{{"type", type}}}),
                        json::array({uiObject("LeftLevelsTF", json::array({{{"type", "Text"}}}))}));
    };
    auto vfx = [](const char* name) {
        return json{{"name", name}, {"components", json::array({{{"type", "PowerUpBonusVFX"}}})}};
    };
    load(1, json::array({banner("PowerUpBanner", "ActivePowerUpUI"), banner("BeesBanner", "BeesModeUI"), vfx("Vfx1"),
                         vfx("Vfx2")}));
    auto text = [](wc::GameObject* b) {
        return GameObjectHelper::getChildComponentByName<wc::Text>(b, "LeftLevelsTF")->text();
    };
    EXPECT_FALSE(ActivePowerUpUI::current()->gameObject()->activeSelf());
    GameController::numPowerUpLevelsLeft = 2;
    ActivePowerUpUI::Activate();
    EXPECT_TRUE(ActivePowerUpUI::current()->gameObject()->activeSelf());
    // This banner shows one more than the counter: 2 left gives 3. The bees banner below shows its
    // counter as it is.
    EXPECT_EQ(text(ActivePowerUpUI::current()->gameObject()), "3");
    GameController::LeftNumBeeModeLevels = 2;
    BeesModeUI::Activate();
    EXPECT_EQ(text(BeesModeUI::current()->gameObject()), "2");
    ASSERT_EQ(PowerUpBonusVFX::allVfxs().size(), 2u);
    PowerUpBonusVFX::Activate();
    for (auto* v : PowerUpBonusVFX::allVfxs()) EXPECT_TRUE(v->gameObject()->activeSelf());
    PowerUpBonusVFX::Deactivate();
    ActivePowerUpUI::Deactivate();
    for (auto* v : PowerUpBonusVFX::allVfxs()) EXPECT_FALSE(v->gameObject()->activeSelf());
    EXPECT_FALSE(ActivePowerUpUI::current()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
