/*
 * Covers how GameSettings turns the stored level number into a loaded level and its look. Tests
 * write level templates, set the level, load a scene with a settings object and check which
 * template came, then its theme. The settings object persists for the run, and later copies only
 * trigger the next level's set-up. Level and coins are cached, so the order of wiping, reading and
 * loading matters. The theme tests add render settings and a fog object, whose colours have to
 * return to their first state between levels.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/save/Prefs.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/level/LevelObject.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class GameSettingsLevelTest : public GameCoreTest {
protected:
    // Templates Levels/L1 .. L<n>, template i with theme id i.
    json levels(int n) {
        json paths = json::array();
        for (int i = 1; i <= n; ++i) {
            writeLevel("Levels/L" + std::to_string(i), "Level" + std::to_string(i), i);
            // Settings hold the full asset path, while the template is written under its key below
            // Resources without extension; loading has to turn one into the other.
            paths.push_back("Assets/Resources/Levels/L" + std::to_string(i) + ".prefab");
        }
        return paths;
    }
    // Gives an empty name when no level is loaded, so a failed load shows as a mismatch instead of
    // a crash.
    std::string loadedLevelName() {
        LevelObject* lo = GameSettings::CurLevelObject();
        return lo ? lo->gameObject()->name() : "";
    }
};

TEST_F(GameSettingsLevelTest, TemplateChoiceWrapsOverTheList) {
    struct Case {
        int level, idx, loops;
    } cases[] = {{1, 1, 1}, {10, 10, 1}, {11, 1, 2}, {25, 5, 3}};
    json paths = levels(10);
    for (const Case& c : cases) {
        // Ends the previous case's run, so its persistent settings object does not serve this one.
        newRun();
        GameSettings::setCurLevel(c.level);
        loadScene({settingsObject({{"levelsPrefabsPaths", paths}})});
        EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), c.idx) << "level " << c.level;
        EXPECT_EQ(GameSettings::LevelsLoops(), c.loops) << "level " << c.level;
        EXPECT_EQ(loadedLevelName(), "Level" + std::to_string(c.idx));
        EXPECT_EQ(GameSettings::GetLevelStrEventra(), "level_" + std::to_string(c.idx));
        LevelObject* lo = GameSettings::CurLevelObject();
        ASSERT_NE(lo, nullptr);
        EXPECT_TRUE(lo->isRuntime);
        EXPECT_TRUE(lo->gameObject()->activeInHierarchy());
    }
}

TEST_F(GameSettingsLevelTest, AStoredLevelBelowOneIsLevelOneEverywhereAndStoredAsOne) {
    allowProblem("is below 1; level 1 is used and stored");
    json paths = levels(3);
    for (int bad : {0, -5}) {
        newRun();
        // Written straight to the preferences, because setCurLevel() would already turn it into 1.
        wc::Prefs::setInt("Level", bad);
        wc::Prefs::save();
        newRun();
        // Counted just before the load: the many reads that follow may add one problem between
        // them, not one each.
        size_t before = problems().size();
        loadScene({settingsObject({{"levelsPrefabsPaths", paths}})});
        EXPECT_EQ(GameSettings::curLevel(), 1) << bad;
        EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 1) << bad;
        EXPECT_EQ(loadedLevelName(), "Level1");
        EXPECT_EQ(GameSettings::LevelsLoops(), 1);
        EXPECT_EQ(GameController::getLevelStr(), "LEVEL1");
        EXPECT_FALSE(GameSettings::UsesVaultsaveSaves()) << "the save-format rule sees level 1";
        EXPECT_EQ(wc::Prefs::getInt("Level"), 1);
        EXPECT_EQ(problems().size(), before + 1);
        GameSettings::setCurLevel(bad);
        EXPECT_EQ(GameSettings::curLevel(), 1);
    }
}

TEST_F(GameSettingsLevelTest, NoPathsNoLevel) {
    // -1 means no settings object. With an object but no paths the loop is 1 and the template
    // index 0, below the first valid index.
    EXPECT_EQ(GameSettings::LevelsLoops(), -1);
    loadScene({settingsObject({})});
    EXPECT_EQ(GameSettings::CurLevelObject(), nullptr);
    EXPECT_EQ(GameSettings::LevelsLoops(), 1);
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 0);
    EXPECT_EQ(GameSettings::GetCurrentSettingAmbienceSoundID(), "");
}

TEST_F(GameSettingsLevelTest, ForcedBeeLevelsSkipWhatDoesNotParse) {
    // Blanks around a number are ignored and "x" is dropped without losing the 7 after it.
    loadScene({settingsObject({{"beesModeForcedLevels", " 3, x ,7"}})});
    EXPECT_EQ(GameSettings::config()->beesModeForcedLevelsHashSet, (std::set<int>{3, 7}));
    EXPECT_TRUE(GameSettings::IsForcedBeesLevel(7));
    EXPECT_FALSE(GameSettings::IsForcedBeesLevel(1));
    GameSettings::setCurLevel(3);
    // Without an argument the current level is asked about.
    EXPECT_TRUE(GameSettings::IsForcedBeesLevel());
}

TEST_F(GameSettingsLevelTest, TheFirstObjectPersistsAndACopyChangesNothing) {
    json paths = levels(3);
    loadScene({settingsObject({{"levelsPrefabsPaths", paths}, {"beesModeForcedLevels", "2"}, {"reviveKillRadius", 9}})});
    GameSettings* first = GameSettings::config();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->persistent());
    EXPECT_EQ(wc::Application::targetFrameRate(), 60);

    GameSettings::addLevelComplete();
    wc::Time::setTimeScale(0.25f);
    // This copy differs from the first object in each value, so anything taken from it would show.
    // With its single path, level 2 would wrap to "Level1"; the expected "Level2" proves that the
    // first object's list is in use.
    loadScene({settingsObject({{"levelsPrefabsPaths", json::array({paths[0]})},
                               {"CLEAR_SAVES", true},
                               {"beesModeForcedLevels", "5"},
                               {"reviveKillRadius", 1}})});
    step();
    EXPECT_EQ(GameSettings::config(), first);
    EXPECT_EQ(first->reviveKillRadius, 9);
    EXPECT_EQ(first->beesModeForcedLevelsHashSet, std::set<int>{2});
    // The load puts the time scale back to 1, so slow motion does not leak into the next level.
    EXPECT_EQ(wc::Time::timeScale(), 1.f);
    EXPECT_EQ(loadedLevelName(), "Level2");
    EXPECT_EQ(wc::Prefs::getInt("Level"), 2);  // the copy's CLEAR_SAVES never ran
    int copies = 0;
    // A persistent object need not be in the active scene, so all loaded scenes are searched.
    wc::SceneManager::forEachLoadedScene([&](wc::Scene* s) {
        for (wc::GameObject* r : s->rootObjects()) copies += r->getComponent<GameSettings>() != nullptr;
    });
    EXPECT_EQ(copies, 1);
}

TEST_F(GameSettingsLevelTest, ClearSavesWipesBeforeAnythingIsRead) {
    wc::Prefs::setInt("Level", 4);
    wc::Prefs::setInt("NumCoins", 300);
    wc::Prefs::save();
    // The wipe has to precede the first read of a counter, since a cached value outlives it.
    // Otherwise level 4 would be loaded here.
    loadScene({settingsObject({{"CLEAR_SAVES", true}, {"levelsPrefabsPaths", levels(5)}})});
    EXPECT_EQ(GameSettings::curLevel(), 1);
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    EXPECT_EQ(loadedLevelName(), "Level1");
}

TEST_F(GameSettingsLevelTest, DesignersLevelsAreRemovedBeforeTheTemplateComes) {
    json designerLevel = {{"name", "EditedLevel"}, {"components", {{{"type", "LevelObject"}}}}};
    json later = designerLevel;
    later["name"] = "EditedLevelAfter";
    // One edited level stands before the settings object and one after it, so the removal cannot
    // depend on which object in the scene wakes first.
    loadScene({designerLevel, settingsObject({{"levelsPrefabsPaths", levels(1)}}), later});
    step();
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("EditedLevel"), nullptr);
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("EditedLevelAfter"), nullptr);
    EXPECT_NE(GameObjectHelper::getSceneObjectByName("Level1"), nullptr);
}

TEST_F(GameSettingsLevelTest, AStrayLevelObjectHidesItself) {
    // Levels that GameSettings loads carry isRuntime and stay active; this one comes straight from
    // the scene, so it switches itself off.
    loadScene({{{"name", "Stray"}, {"components", {{{"type", "LevelObject"}}}}}});
    wc::GameObject* stray = GameObjectHelper::getSceneObjectByName("Stray");
    ASSERT_NE(stray, nullptr);
    EXPECT_FALSE(stray->activeSelf());
}

// Adds two themes to three templates. Theme 1 changes no colour, theme 2 changes fog, sky and
// vertical fog, and the third template names a theme that is missing.
class GameSettingsThemeTest : public GameSettingsLevelTest {
protected:
    void SetUp() override {
        GameSettingsLevelTest::SetUp();
        writeResource("Materials/Fog", {{"shader", "Unlit"}, {"properties", {{"_Color", {1, 1, 1, 1}}}}});
        writeResource("Materials/Sky2", {{"shader", "Skybox/Gradient"}});
        themes = json::array(
            {{{"settingID", 1}, {"ambienceSoundID", "Forest"}},
             {{"settingID", 2},
              {"ambienceSoundID", "Desert"},
              {"skyBox", "Materials/Sky2"},
              {"changeFogColor", true},
              {"fogColor", {1, 0, 0, 1}},
              {"changeSkyColor", true},
              {"skyColor", {0, 0, 1, 1}},
              {"changeVerticalFogColor", true},
              {"verticalFogColor", {0, 1, 0, 1}}}});
        paths = levels(3);
    }
    json scene() {
        return json::array({settingsObject({{"levelsPrefabsPaths", paths}, {"settingsConfig", themes}}),
                            {{"name", "VerticalFog"}, {"components", {{{"type", "MeshRenderer"}, {"materials", {"Materials/Fog"}}}}}}});
    }
    // Reads the material now on the renderer, which may be a copy of the shared one with its own
    // colour.
    wc::Color fogObjectColor() {
        wc::GameObject* fog = GameObjectHelper::getSceneObjectByName("VerticalFog");
        return fog->getComponent<wc::Renderer>()->sharedMaterial()->getColor("_Color");
    }
    json themes, paths;
};

TEST_F(GameSettingsThemeTest, ThemeOfTheTemplateIsAppliedOverTheSnapshot) {
    // Taken before any load, as the values later levels have to return to.
    const wc::Color sky0 = wc::RenderSettings::ambientSkyColor, ground0 = wc::RenderSettings::ambientGroundColor;
    GameSettings::setCurLevel(2);
    loadScene(scene());
    EXPECT_EQ(wc::RenderSettings::ambientSkyColor, wc::Color(0, 0, 1, 1));
    EXPECT_EQ(wc::RenderSettings::fogColor, wc::Color(1, 0, 0, 1));
    // Theme 2 says nothing of the ground colour, so it keeps its first value.
    EXPECT_EQ(wc::RenderSettings::ambientGroundColor, ground0);
    ASSERT_NE(wc::RenderSettings::skybox, nullptr);
    EXPECT_EQ(wc::RenderSettings::skybox, wc::Assets::load<wc::Material>("Materials/Sky2"));
    EXPECT_EQ(fogObjectColor(), wc::Color(0, 1, 0, 1));
    // The shared material must stay white. If the theme wrote its green there, the next level's
    // fog object would start green.
    EXPECT_EQ(wc::Assets::load<wc::Material>("Materials/Fog")->getColor("_Color"), wc::Color(1, 1, 1, 1));
    EXPECT_EQ(GameSettings::GetCurrentSettingAmbienceSoundID(), "Desert");

    // The next level's theme changes no colour: the snapshot comes back, and the fog object
    // starts again from the shared material.
    GameSettings::setCurLevel(1);
    loadScene(scene());
    EXPECT_EQ(wc::RenderSettings::ambientSkyColor, sky0);
    EXPECT_EQ(fogObjectColor(), wc::Color(1, 1, 1, 1));
    EXPECT_EQ(GameSettings::GetCurrentSettingAmbienceSoundID(), "Forest");
}

TEST_F(GameSettingsThemeTest, AnUnknownThemeIdKeepsTheSnapshot) {
    const wc::Color sky0 = wc::RenderSettings::ambientSkyColor;
    // Goes through theme 2 first, so the sky has really changed to blue; the final check then
    // proves a restore and not just an untouched colour.
    GameSettings::setCurLevel(2);
    loadScene(scene());
    GameSettings::setCurLevel(3);  // theme id 3 is not in the list
    loadScene(scene());
    EXPECT_EQ(wc::RenderSettings::ambientSkyColor, sky0);
    EXPECT_EQ(GameSettings::GetCurrentSettingAmbienceSoundID(), "");
}

TEST_F(GameSettingsThemeTest, IconsByIdAndByTemplateIndex) {
    // The list of theme IDs is shorter than the list of templates, and no theme has an icon.
    // Template indexes count from zero here, so index 2 is the third template, and -1 or 3 lies
    // outside the list.
    loadScene({settingsObject({{"levelsPrefabsPaths", paths}, {"settingsConfig", themes}, {"levelsSettingsIDs", {2, 1}}})});
    EXPECT_EQ(GameSettings::GetSettingIconBySettingID(7), nullptr);
    EXPECT_EQ(GameSettings::GetSettingIconByLevelIDX(3), nullptr);
    EXPECT_EQ(GameSettings::GetSettingIconByLevelIDX(2), nullptr);  // no id for the third template
    EXPECT_EQ(GameSettings::GetSettingIconByLevelIDX(-1), nullptr);
    EXPECT_EQ(GameSettings::LevelsSettingsIDs(), (std::vector<int>{2, 1}));
}

}  // namespace game::test
