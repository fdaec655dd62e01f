/*
 * Wires audio into the engine: loads the bank, hooks mixing, reset, shutdown and dump into the
 * engine's lists, and opens the output last.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace wc {

void installAudio(bool headless) {
    // The system added below under this same name marks the module as installed, so a second call
    // registers nothing twice.
    if (Engine::hasSystem("audio")) return;
    AudioListener::registerType();
    // Plays recorded before the module was installed (a test run without it) belong to no run.
    Audio::reset();
    Audio::loadBank(Assets::contentDir() + "/sounds.json");
    Engine::addSystem(Phase::FrameEnd, 100, "audio", [] { Audio::update(Time::unscaledDeltaTime()); });
    Engine::onRunReset("audio", [] { Audio::reset(); });
    // The hook checks for a quit itself, so a flush without one leaves the device open.
    Application::addFlushHook([] {
        if (Application::quitRequested()) Audio::closeDevice();
    });
    Dump::addSection("audio", [] {
        nlohmann::json played = nlohmann::json::array();
        for (auto& p : Audio::played()) played.push_back({{"group", p.group}, {"frame", p.frame}});
        return nlohmann::json{{"played", played}, {"playlist", Audio::currentPlaylist()},
                              {"mixerMuted", Audio::mixerMuted()}, {"playlistsMuted", Audio::playlistsMuted()}};
    });
    if (!headless) Audio::openDevice();
}

}  // namespace wc
