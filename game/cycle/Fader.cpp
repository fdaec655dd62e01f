/*
 * Runs one cover from transparent to opaque and back. fadeLoop raises alpha and, at full cover,
 * starts loadScene; the scene-loaded callback sets isFadeIn, and the same loop then lowers alpha,
 * releases the fade flag and destroys the object. The object is made persistent because it has to
 * live through the scene change it causes.
 */
#include "game/cycle/Fader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cycle/FadeEffectConfig.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/LoadingBar.h"

namespace game {

void Fader::onCreate() { progressFill = LoadingBar::takeFill(gameObject(), initProgressFillWidth); }

void Fader::onEnable() {
    // A listener_ of -1 means not subscribed, so enabling twice registers once. The callback
    // captures this, which is why onDisable must remove it.
    if (listener_ >= 0) return;
    listener_ = wc::SceneManager::addSceneLoaded([this](wc::Scene* s, wc::LoadSceneMode) { onSceneLoaded(s); });
}

void Fader::onDisable() {
    if (listener_ < 0) return;
    wc::SceneManager::removeSceneLoaded(listener_);
    listener_ = -1;
}

void Fader::onStart() {
    gameObject()->markPersistent();
    myCanvas_ = gameObject()->getComponent<wc::CanvasGroup>();
    bg_ = gameObject()->getComponent<wc::Image>();
    if (bg_) bg_->setColor(fadeColor);
    if (!myCanvas_) {
        wc::Log::error("Something is missing please reimport the package.");
        return;
    }
    myCanvas_->setAlpha(0);
    startRoutine(fadeLoop());
}

void Fader::setFill(float part) {
    if (progressFill) progressFill->setWidth(part * initProgressFillWidth);
}

wc::Routine Fader::fadeLoop() {
    while (!start) co_await wc::wait::nextFrame();
    // Taken after the wait, so that time spent waiting for start does not arrive as one large
    // first step.
    lastTime_ = wc::Time::time();
    while (true) {
        float delta = wc::Time::time() - lastTime_;
        if (!isFadeIn) {
            // With fadeDamp 2 and a delta of 0.1 s alpha grows by 0.2, so five such frames cover
            // the screen; the clamp absorbs a long frame.
            alpha = std::min(alpha + fadeDamp * delta, 1.f);
            // Alpha stays at 1 while the load runs, so this test is met again each frame;
            // startedLoading keeps it to one load.
            if (alpha >= 1 && !startedLoading) {
                startedLoading = true;
                startRoutine(loadScene());
            }
        } else {
            alpha = std::max(alpha - fadeDamp * delta, 0.f);
        }
        lastTime_ = wc::Time::time();
        if (myCanvas_) myCanvas_->setAlpha(alpha);
        if (isFadeIn && alpha <= 0) break;
        co_await wc::wait::nextFrame();
    }
    co_await wc::wait::nextFrame();
    FadeEffectSceneLoad::DoneFading();
    wc::Engine::destroy(gameObject());
}

wc::Routine Fader::loadScene() {
    auto op = wc::SceneManager::loadSceneAsync(fadeScene);
    if (!op) {
        // Nothing will load (the engine has said why): uncover the screen again rather
        // than leave the game under a black cover for good.
        isFadeIn = true;
        co_return;
    }
    while (!op->isDone()) {
        // The bar starts at a fifth of its width and is full from 0.95 on: a progress of 0.38
        // gives 0.4 of the width.
        setFill(std::clamp(op->progress() / 0.95f, 0.2f, 1.f));
        co_await wc::wait::nextFrame();
    }
}

void Fader::onSceneLoaded(wc::Scene*) {
    setFill(1);
    for (FadeEffectConfig* cfg : gameObject()->getComponentsInChildren<FadeEffectConfig>()) {
        if (!cfg->isActiveAndEnabled()) continue;
        for (auto& o : cfg->objectToHideOnSceneLoad)
            if (o) o->setActive(false);
        // Only the first active config is applied.
        break;
    }
    isFadeIn = true;
}

}  // namespace game
