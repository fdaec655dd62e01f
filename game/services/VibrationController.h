#pragma once
#include "engine/core/Component.h"

namespace game {

// The haptics switch, the game's haptic ticks and the level's own cues: a light tick when
// the level loads, a medium one when it starts, and at its end one medium tick for a win
// or two, 0.4 s apart, for a loss. One lives in each load of the main scene.
class VibrationController : public wc::Component {
public:
    static VibrationController* current() { return current_.get(); }
    static void Light();
    static void Medium();
    static void Heavy();
    static void Failure();
    static void Success();
    static void Warning();
    static void Selection();
    // "VibrationOn" in the preference store (1 on, default on), applied once a run.
    static bool VibrationOn();
    static void setVibrationOn(bool on);
    // An animal button selected: silent until the controller has counted 15 frames, so
    // the selections made while a level loads give no tick.
    static void OnAnimalBtnSelected();
    static int ElapsedFramesFromStart();
    static void resetStatics();

    // The level-loaded tick, once per object.
    void init();
    bool inited() const { return inited_; }

    void onCreate() override;
    void onUpdate() override;

private:
    bool inited_ = false;
    bool gameStarted_ = false;
    bool gameFinished_ = false;
    int startElapsedFrames_ = 0;

    static inline wc::Ref<VibrationController> current_;
    static inline bool wasFirstInit_ = false;
};

}  // namespace game
