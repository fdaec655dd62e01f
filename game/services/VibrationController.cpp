/*
 * One current controller owns the level's cues, while the static ticks go straight to the engine's
 * haptics. onCreate makes the new object current, applies the stored switch on the first load of a
 * run and only then plays the load tick. After that onUpdate counts frames and polls
 * GameController for the start and the end of the level, with one flag per cue so that each fires
 * once per object.
 */
#include "game/services/VibrationController.h"

#include "engine/haptics/Haptics.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/cycle/GameController.h"

namespace game {

namespace {
constexpr const char* kVibrationOn = "VibrationOn";
constexpr int kMaxCountedFrames = 10000;
constexpr int kFirstSelectionFrame = 15;
constexpr float kSecondLossTickDelay = 0.4f;
}  // namespace

void VibrationController::Light() { wc::Haptics::light(); }
void VibrationController::Medium() { wc::Haptics::medium(); }
void VibrationController::Heavy() { wc::Haptics::heavy(); }
void VibrationController::Failure() { wc::Haptics::failure(); }
void VibrationController::Success() { wc::Haptics::success(); }
void VibrationController::Warning() { wc::Haptics::warning(); }
void VibrationController::Selection() { wc::Haptics::selection(); }

bool VibrationController::VibrationOn() { return wc::Haptics::enabled(); }

void VibrationController::setVibrationOn(bool on) {
    wc::Prefs::setInt(kVibrationOn, on ? 1 : 0);
    wc::Haptics::setEnabled(on);
}

void VibrationController::OnAnimalBtnSelected() {
    VibrationController* v = current_.get();
    // At a count of 14 a selection is still silent; at 15 it ticks.
    if (v && v->inited_ && v->startElapsedFrames_ >= kFirstSelectionFrame) Light();
}

int VibrationController::ElapsedFramesFromStart() {
    VibrationController* v = current_.get();
    return v ? v->startElapsedFrames_ : 0;
}

void VibrationController::onCreate() {
    current_ = this;
    if (!wasFirstInit_) {
        // The flag is static, so a scene reload does not read the store again. With nothing stored
        // the default 1 counts as on and is written back.
        wasFirstInit_ = true;
        setVibrationOn(wc::Prefs::getInt(kVibrationOn, 1) == 1);
    }
    init();
}

void VibrationController::init() {
    if (inited_) return;
    inited_ = true;
    Light();
}

void VibrationController::onUpdate() {
    if (!inited_) return;
    // The count stops at 10000, so it cannot overflow however long the level stays open.
    if (startElapsedFrames_ < kMaxCountedFrames) ++startElapsedFrames_;
    if (GameController::GameStarted && !gameStarted_) {
        gameStarted_ = true;
        Medium();
    }
    GameController* gc = GameController::current();
    if (!gc || !gc->gameFinished || gameFinished_) return;
    gameFinished_ = true;
    Medium();
    // The lambda captures nothing and Medium is static, so the second tick does not need this
    // controller to be alive 0.4 s later.
    if (!gc->isWin) wc::Tweens::delayedCall(kSecondLossTickDelay, [] { Medium(); });
}

void VibrationController::resetStatics() {
    current_.reset();
    wasFirstInit_ = false;
}

}  // namespace game
