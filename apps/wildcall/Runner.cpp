#include "Runner.h"

#include "Modules.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace wc::app {

int run(const Options& o) {
    if (!o.inputFile.empty()) {
        std::ifstream in(o.inputFile);
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_array()) {
            std::fprintf(stderr, "wildcall: --input %s is not a JSON list of pointer events\n", o.inputFile.c_str());
            return 2;
        }
    }
    EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.seed = o.seed;
    cfg.dataDir = o.dataDir;
    Engine::init(cfg);
    installModules(o.headless);
    Application::setScreen(o.width, o.height, 320);

    if (!o.scene.empty()) {
        if (!SceneManager::loadSceneFileNow(o.scene, LoadSceneMode::Single)) return 2;
    } else if (SceneManager::sceneCountInBuildSettings() > 0) {
        SceneManager::loadScene(0);
    } else {
        std::fprintf(stderr, "wildcall: no scenes in the build list\n");
        return 2;
    }

    const float dt = 1.f / float(Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60);
    int frames = o.frames >= 0 ? o.frames : (o.headless ? 600 : -1);
    for (int i = 0; (frames < 0 || i < frames) && !Application::quitRequested(); ++i) Engine::frame(dt);
    Application::quit();
    if (!o.dumpFile.empty() && !Dump::writeFile(o.dumpFile)) return 1;
    return 0;
}

}  // namespace wc::app
