/*
 * Makes each named creator wait for one scene load through a listener that removes itself when it
 * fires. The listener and the reset handler share one Hook, so the same creator can be armed again
 * for every new run.
 */
#include "game/cycle/RunStartHook.h"

#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace game {
namespace {
struct Hook {
    std::function<void()> create;
    int listener = -1;
};

void listen(const std::shared_ptr<Hook>& h) {
    h->listener = wc::SceneManager::addSceneLoaded([h](wc::Scene*, wc::LoadSceneMode) {
        wc::SceneManager::removeSceneLoaded(h->listener);
        h->listener = -1;
        h->create();
    });
}
}  // namespace

void RunStartHook::install(const std::string& name, std::function<void()> create, std::function<void()> reset) {
    static std::set<std::string> installed;
    // Names stay in the set across run resets; the handler registered below does the re-arming.
    if (!installed.insert(name).second) return;
    auto h = std::make_shared<Hook>();
    h->create = std::move(create);
    listen(h);
    // A run reset drops every scene listener before the resets run.
    wc::Engine::onRunReset("run-start." + name, [h, reset = std::move(reset)] {
        reset();
        listen(h);
    });
}

}  // namespace game
