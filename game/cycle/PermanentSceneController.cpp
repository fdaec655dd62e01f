/*
 * Loads the interface scene once per run and reacts to later scene loads. onCreate keeps the first
 * controller across loads and destroys any other, onEnable and onDisable tie the scene listener to
 * the kept one, and onSceneLoaded tells the interface scene from the rest by its stored handle.
 */
#include "game/cycle/PermanentSceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/cycle/GameController.h"
#include "game/hud/UIManager.h"
#include "game/screens/StartScreen.h"

namespace game {

void PermanentSceneController::onCreate() {
    if (!inited_) {
        // Set when the load is requested, not when it ends, so another controller created
        // meanwhile does not load the scene twice.
        inited_ = true;
        wc::SceneManager::loadSceneAsync(kSceneName, wc::LoadSceneMode::Additive);
    }
    if (instance_) {
        wc::Engine::destroy(gameObject());
        return;
    }
    gameObject()->markPersistent();
    instance_ = this;
}

void PermanentSceneController::onEnable() {
    // Relies on onCreate having set instance_: a duplicate fails this test and adds no listener.
    if (instance_.get() != this || listener_ >= 0) return;
    listener_ = wc::SceneManager::addSceneLoaded([this](wc::Scene* s, wc::LoadSceneMode) { onSceneLoaded(s); });
}

void PermanentSceneController::onDisable() {
    if (listener_ < 0) return;
    wc::SceneManager::removeSceneLoaded(listener_);
    listener_ = -1;
}

void PermanentSceneController::onSceneLoaded(wc::Scene* scene) {
    if (sceneHandle_ < 0 && scene->name() == kSceneName) {
        sceneHandle_ = scene->handle();
        // Persistent at once: a reload of the main scene before the first start would
        // otherwise unload the HUD with it.
        for (wc::GameObject* root : scene->rootObjects()) root->markPersistent();
        GameController::OnInterfaceReady();
        return;
    }
    if (scene->handle() == sceneHandle_) return;
    StartScreen* start = StartScreen::current();
    // Without a start screen, as before the interface scene has arrived, there is nothing to show
    // or re-arm.
    if (!start) return;
    start->gameObject()->setActive(true);
    GameController::AddOnGameStartedCallback(
        [] {
            if (UIManager* ui = UIManager::current()) ui->onGameStarted();
        },
        UIManager::current());
}

void PermanentSceneController::resetStatics() {
    instance_.reset();
    inited_ = false;
    sceneHandle_ = -1;
}

}  // namespace game
