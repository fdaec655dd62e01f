#include "game/cycle/LoadingSceneController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "game/util/GameObjectHelper.h"
#include "game/cycle/LoadingBar.h"
#include "game/cycle/PermanentSceneController.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {
// Where a load with held activation waits.
constexpr float kHeldProgress = 0.9f;
}  // namespace

void LoadingSceneController::onCreate() {
    // Bullet's world is made while the title shows, not in the level's first frame.
    wc::Physics::prepareWorld();
    // The main scene, the level it will build and the interface scene it loads are read
    // while the title shows.
    const int level = GameSettings::StoredLevel();
    wc::SceneManager::readAhead(kMainSceneIndex, [level](const nlohmann::json& scene) { GameSettings::LevelTemplateAhead(scene, level); });
    wc::SceneManager::readAhead(wc::SceneManager::buildIndexByName(PermanentSceneController::kSceneName));
    if (progressFill) return;
    progressFill = LoadingBar::takeFill(GameObjectHelper::getSceneObjectByName("UI"), initProgressFillWidth);
}

void LoadingSceneController::onUpdate() {
    if (++numElapsedFrames != 10) return;
    if (loadSceneAsync) startRoutine(loadMainScene());
    else wc::SceneManager::loadScene(kMainSceneIndex);
}

void LoadingSceneController::setFill(float part) {
    if (progressFill) progressFill->setWidth(part * initProgressFillWidth);
}

wc::Routine LoadingSceneController::loadMainScene() {
    co_await wc::wait::seconds(0.1f);
    wc::SceneManager::setBackgroundLoadingPriority(wc::LoadPriority::High);
    auto op = wc::SceneManager::loadSceneAsync(kMainSceneIndex);
    if (!op) co_return;
    op->allowSceneActivation = false;
    // The boot scene goes with the load, so its end is handled where the load ends.
    wc::Ref<LoadingSceneController> self(this);
    op->completed = [self](wc::AsyncOperation&) {
        wc::SceneManager::setBackgroundLoadingPriority(wc::LoadPriority::BelowNormal);
        if (self) self->setFill(1);
    };
    while (!op->isDone()) {
        float progress = op->progress();
        if (std::fabs(progress - kHeldProgress) < 0.001f) op->allowSceneActivation = true;
        setFill(std::clamp(progress / 0.92f, 0.2f, 1.f));
        co_await wc::wait::nextFrame();
    }
}

}  // namespace game
