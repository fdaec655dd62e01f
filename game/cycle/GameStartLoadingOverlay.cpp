/*
 * Shows the cover once per run and takes it away by a frame countdown. Creation and the ready
 * report may come in either order: an early report is parked in a static flag, which onCreate
 * picks up to begin the same countdown.
 */
#include "game/cycle/GameStartLoadingOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void GameStartLoadingOverlay::onCreate() {
    if (!isFirstRun_) {
        isActive_ = false;
        wc::Engine::destroy(gameObject());
        return;
    }
    isFirstRun_ = false;
    current_ = this;
    isActive_ = true;
    if (readyBeforeOverlay_) {
        readyBeforeOverlay_ = false;
        beginDeactivating();
    }
}

void GameStartLoadingOverlay::Deactivate() {
    if (GameStartLoadingOverlay* o = current_.get()) {
        if (isActive_) o->beginDeactivating();
        return;
    }
    // Once the first overlay has been created isFirstRun_ is false, so a later report without an
    // overlay is dropped.
    if (isFirstRun_) readyBeforeOverlay_ = true;
}

void GameStartLoadingOverlay::beginDeactivating() { isDeactivating_ = true; }

void GameStartLoadingOverlay::onUpdate() {
    if (!isDeactivating_) return;
    // From the default 2, the first update leaves 1 and returns; the second reaches 0 and removes
    // the object.
    if (--leftFramesToRem > 0) return;
    isDeactivating_ = false;
    isActive_ = false;
    gameObject()->setActive(false);
    wc::Engine::destroy(gameObject());
}

void GameStartLoadingOverlay::resetStatics() {
    current_.reset();
    isActive_ = false;
    isFirstRun_ = true;
    readyBeforeOverlay_ = false;
}

}  // namespace game
