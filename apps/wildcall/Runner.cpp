#include "Runner.h"

#include "Modules.h"
#include "QuitSignals.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PlatformModule.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/services/ServicesModule.h"
#include "game/settings/GameSettings.h"

namespace wc::app {

int run(const Options& o) {
    if (!o.inputFile.empty()) {
        std::string error;
        if (!InputScript::load(o.inputFile, error)) {
            std::fprintf(stderr, "wildcall: --input %s\n", error.c_str());
            return 2;
        }
    }
    // Before the window: SDL then leaves these signals to us.
    QuitSignals::install();
    if (!o.headless && !Window::displayAvailable()) {
        std::fprintf(stderr, "wildcall: no display to open a window on (run with --headless)\n");
        return 1;
    }
    EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.seed = o.seed;
    cfg.dataDir = o.dataDir;
    Engine::init(cfg);
    installModules(o.headless);
    ServicesOptions services;
    services.failAds = o.ads == "fail";
    if (!o.consent.empty()) services.consentAnswer = o.consent == "yes";
    installServices(services);
    // As if the saves held it: the level choice wraps past the last template as usual.
    if (o.level > 0) game::GameSettings::setCurLevel(o.level);
    Application::setScreen(o.width, o.height, 320);
    if (!o.headless && !openWindow(o.width, o.height)) {
        std::fprintf(stderr, "wildcall: cannot open a window (no display? try --headless)\n");
        return 1;
    }
    if (o.headless && !o.screenshotFile.empty() && !startOffscreenRendering(o.width, o.height)) {
        std::fprintf(stderr, "wildcall: cannot render offscreen for --screenshot\n");
        return 1;
    }

    // The engine's own programs link now and materials' as they are read, not in the
    // middle of the first frames that use them.
    if (RenderSurface::current()) Shader::compileAll();

    if (!o.scene.empty()) {
        if (!SceneManager::loadSceneFileNow(o.scene, LoadSceneMode::Single)) return 2;
    } else if (SceneManager::sceneCountInBuildSettings() > 0) {
        SceneManager::loadScene(0);
    } else {
        std::fprintf(stderr, "wildcall: no scenes in the build list\n");
        return 2;
    }

    int frames = o.frames >= 0 ? o.frames : (o.headless ? 600 : -1);
    // Without chosen frames the screenshot is of the last frame.
    if (!o.screenshotFile.empty())
        Screenshot::request(o.screenshotFile, !o.screenshotFrames.empty() ? o.screenshotFrames
                                              : frames > 0 ? std::vector<int>{frames} : std::vector<int>{});
    FramePacer pacer;
    for (int i = 0; (frames < 0 || i < frames) && !Application::quitRequested(); ++i) {
        if (QuitSignals::requested()) {
            Application::quit();
            break;
        }
        // Headless runs use a virtual clock of 1/60 s a frame; windowed ones real time.
        // Windowed runs never go unpaced: no set rate means 60.
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        Engine::frame(o.headless ? 1.f / 60.f : pacer.wait(fps));
    }
    if (!o.screenshotFile.empty() && frames < 0 && RenderSurface::current()) {
        RenderPipeline::renderFrame(*RenderSurface::current());
        Screenshot::save(*RenderSurface::current(), o.screenshotFile);
    }
    Application::quit();
    bool dumped = o.dumpFile.empty() || Dump::writeFile(o.dumpFile);
    // Objects and routines end through their own hooks while the window still exists,
    // not in the static destructors at exit.
    Engine::resetRun();
    closeWindow();
    stopOffscreenRendering();
    return dumped ? 0 : 1;
}

}  // namespace wc::app
