/*
 * Runs game code against a content folder that starts out empty, inside the test's data folder.
 * Tests write resources and scenes there as JSON and load them at once. At the end each captured
 * warning or error must contain a text the test allowed, or the test fails.
 */
#include "tests/support/game/GameCoreTest.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/save/Prefs.h"
#include "engine/save/Save.h"
#include "engine/services/ServicesModule.h"
#include "engine/tween/TweenModule.h"
#include "game/GameInstall.h"

namespace game::test {

namespace fs = std::filesystem;

void GameCoreTest::SetUp() {
    EngineTest::SetUp();
    wc::installSave();
    wc::installTween();
    wc::installRender();
    wc::installAnimation();
    wc::installPhysics();
    wc::installServices();  // reads the real content's services.json before the switch below
    installGame();
    content_ = dataDir() + "/content";
    fs::create_directories(content_ + "/Resources");
    // From here on assets are looked up in the test's folder, so a test must write each resource
    // it needs.
    wc::Assets::setContentDir(content_);
}

void GameCoreTest::TearDown() {
    for (const std::string& p : problems()) {
        bool ok = false;
        // One matching fragment is enough, and an allowed text that never turns up is not a
        // failure.
        for (const std::string& a : allowed_) ok = ok || p.find(a) != std::string::npos;
        if (!ok) ADD_FAILURE() << "unexpected log line: " << p;
    }
    EngineTest::TearDown();
}

void GameCoreTest::writeResource(const std::string& key, const nlohmann::json& data) {
    fs::path file = content_ + "/Resources/" + key + ".json";
    // A key may hold slashes: "Levels/One" needs the folder Resources/Levels before the file can
    // be opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << data.dump(2);
}

void GameCoreTest::writeLevel(const std::string& key, const std::string& name, int settingsID) {
    writeResource(key, {{"name", name}, {"components", {{{"type", "LevelObject"}, {"settingsID", settingsID}}}}});
}

void GameCoreTest::loadScene(const nlohmann::json& roots, const std::string& name) {
    // The number gives each load a file of its own, even when two scenes share a name.
    std::string file = content_ + "/scene" + std::to_string(scenes_++) + ".json";
    // A braced single root arrives as the object itself.
    nlohmann::json list = roots.is_array() ? roots : nlohmann::json::array({roots});
    std::ofstream(file) << nlohmann::json{{"name", name}, {"roots", list}}.dump(2);
    wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
}

void GameCoreTest::newRun() {
    // Saved before the reset so that the second run can read the preferences from disk.
    wc::Prefs::save();
    wc::Engine::resetRun();
    // Set again so that the new run keeps reading the test's own content.
    wc::Assets::setContentDir(content_);
}

nlohmann::json GameCoreTest::settingsObject(const nlohmann::json& fields) {
    nlohmann::json c = fields;
    c["type"] = "GameSettings";
    // Filled in only when the test left it out, so that saves survive unless a test asks
    // otherwise.
    if (!c.contains("CLEAR_SAVES")) c["CLEAR_SAVES"] = false;
    return {{"name", "GameSettings"}, {"components", {c}}};
}

}  // namespace game::test
