/*
 * Writes small scene files for the level cycle, lists them in a build list of the test's own and
 * loads them through the real scene manager. The static builders nest JSON objects into screens
 * and canvases, which addScene writes to disk and loadNow then opens by name. A scene has to be
 * added before it can be loaded. Results are read back from the analytics log, filtered by
 * service.
 */
#include "tests/support/game/CycleTest.h"

#include <cmath>
#include <fstream>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/render/RenderModule.h"
#include "engine/haptics/HapticsModule.h"
#include "engine/save/Save.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServicesModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIModule.h"
#include "game/GameInstall.h"
#include "game/util/GameObjectHelper.h"

namespace game::test {

using nlohmann::json;

void CycleTest::SetUp() {
    EngineTest::SetUp();
    wc::installSave();
    wc::installTween();
    wc::installUI();
    wc::installHaptics();
    wc::installServices();
    game::installGame();
    // Starts the run again now that the modules and the game's types are installed.
    wc::Engine::resetRun();
}

void CycleTest::installLevelModules() {
    wc::installRender();
    wc::installPhysics();
    wc::installAnimation();
    wc::installParticles();
    wc::installPuppet();
    wc::installAudio(true);
    // The module loads the bank once a process; a later test's run needs it again.
    wc::Audio::loadBank(contentDir() + "/sounds.json");
}

void CycleTest::writeBuildList() {
    json list = {{"scenes", scenes_}};
    std::string file = dataDir() + "/build.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadBuildList reads it.
    std::ofstream(file) << list.dump();
    wc::SceneManager::loadBuildList(file);
}

void CycleTest::addScene(const std::string& name, const json& roots) {
    std::string file = dataDir() + "/" + name + ".json";
    std::ofstream(file) << json{{"name", name}, {"roots", roots}}.dump(1);
    // Build indices follow the order in which scenes are added: the first one is scene 0. The
    // whole list is written again each time, so it always matches the files.
    scenes_.push_back(file);
    writeBuildList();
}

wc::Scene* CycleTest::loadNow(const std::string& name) {
    int index = wc::SceneManager::buildIndexByName(name);
    // The build index is passed along with the path, so the scene is loaded as an entry of the
    // build list and not as a loose file.
    return wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(index), wc::LoadSceneMode::Single, index);
}

json CycleTest::uiObject(const std::string& name, const json& components, const json& children) {
    // The rectangle comes first and the given components follow in order. A button becomes
    // RectTransform, Image, Button.
    json comps = json::array({{{"type", "RectTransform"}}});
    for (auto& c : components) comps.push_back(c);
    return {{"name", name}, {"components", comps}, {"children", children}};
}

json CycleTest::button(const std::string& name) {
    return uiObject(name, json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
}

json CycleTest::levelRoots(const json& settingsFields) {
    json settings = {{"type", "GameSettings"}, {"CLEAR_SAVES", false}};
    // Given fields are laid over the defaults, so a test can also turn CLEAR_SAVES back on.
    for (auto& [k, v] : settingsFields.items()) settings[k] = v;
    // Two of these screens hold a button called "RestartBtn", so clickButton needs the right
    // screen as parent to tell them apart.
    json screens = json::array({
        uiObject("FailScreen", json::array({{{"type", "FailScreen"}}}), json::array({button("RestartBtn")})),
        uiObject("WinScreen", json::array({{{"type", "WinScreen"}}}), json::array({button("RestartBtn")})),
        uiObject("LevelCompleteScreen", json::array({{{"type", "LevelCompleteScreen2"}}}),
                 json::array({button("NextBtn")})),
    });
    return json::array({
        {{"name", "GameSettings"}, {"components", json::array({settings})}},
        {{"name", "ExplosionVFX"}},
        {{"name", "GameController"}, {"components", json::array({{{"type", "GameController"}}})}},
        uiObject("ResultScreens", json::array({{{"type", "Canvas"}}}), screens),
    });
}

json CycleTest::interfaceRoots(int rateUsFirstLevel) {
    json revive = uiObject("ReviveScreen", json::array({{{"type", "ReviveScreen"}}}),
                           json::array({button("NoThanksBtn"), button("ExtraBlocksBtn")}));
    // CloseBtn sits one level deeper, under PopUp, and not directly under the window.
    json rateUs = uiObject("RateUsWindow",
                           json::array({{{"type", "RateUsWindow"}, {"firstTimeShowLevel", rateUsFirstLevel}}}),
                           json::array({uiObject("PopUp", json::array(), json::array({button("CloseBtn")}))}));
    json hud = uiObject("HUD", json::array({{{"type", "Canvas"}}, {{"type", "UIManager"}}}),
                        json::array({button("IngameRestartBtn"), revive, rateUs}));
    json start = uiObject("StartScreen", json::array({{{"type", "StartScreen"}}}),
                          json::array({button("BeesModeBtn"), button("PowerUpBtn")}));
    return json::array({hud, uiObject("StartCanvas", json::array({{{"type", "Canvas"}}}), json::array({start}))});
}

// Rounded, not cut off, so a product just under a whole number does not lose a frame: 0.5 s is 30
// frames.
void CycleTest::stepSeconds(float seconds) { step(int(std::lround(seconds * 60.f))); }

void CycleTest::clickButton(wc::GameObject* parent, const std::string& name) {
    wc::Button* b = GameObjectHelper::getChildComponentByName<wc::Button>(parent, name);
    // This assertion leaves only clickButton; the calling test goes on, marked as failed.
    ASSERT_NE(b, nullptr) << name;
    // Fires the click handlers directly, with no pointer event or raycast, so it works whatever
    // lies over the button.
    b->onClick().invoke();
}

std::vector<nlohmann::ordered_json> CycleTest::events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : wc::AnalyticsLog::read())
        if (line.value("service", "") == "events" && (name.empty() || line.value("event", "") == name))
            out.push_back(line);
    return out;
}

std::vector<std::string> CycleTest::progressions() const {
    std::vector<std::string> out;
    for (auto& line : wc::AnalyticsLog::read())
        if (line.value("service", "") == "progression")
            out.push_back(line.value("status", "") + ":" + line.value("progression", ""));
    return out;
}

}  // namespace game::test
