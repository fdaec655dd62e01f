#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

namespace game {

// The controller of one level. The main scene is reloaded for every level, restart and
// advance, and each load brings a new controller; what must outlive a reload is static.
// It prepares the level, starts it when asked, decides win or loss once, offers a revive,
// runs the windows after a win, reloads through the fade and reports the level.
class GameController : public wc::Component {
public:
    // --- run-wide state ---
    static GameController* current() { return current_.get(); }
    static inline bool GameStarted = false;
    // Set by the in-level restart; cleared only when the level-complete screen is left.
    static inline bool IsRestartedLevel = false;
    static inline int LeftNumBeeModeLevels = 0;
    static inline bool IsBeeMode = false;
    static inline int numPowerUpLevelsLeft = 0;

    static int NumElapsedFrames();
    static bool IsPowerUpActive();

    // Queued for the level's start. With an owner, the action is dropped when the owner
    // is destroyed before the start.
    static void AddOnGameStartedCallback(std::function<void()> callback, const wc::Object* owner = nullptr);
    static void StartGame();
    static void OnCancelRevive();
    static void Revive();
    static void OnNewAnimalPopupGotAnimal();
    static void ShowExplosionVFXAtPos(const wc::Vec3& vfxPos);
    // Grants the power-up bonus for the tuned number of loads, this one included.
    static void StartPowerUpBonus();

    // "LEVEL" and the level number.
    static std::string getLevelStr();
    // "bee_mode", "chasing_mode" or "normal_mode".
    static std::string GetAnaliticsLevelType();

    static void resetStatics();

    // --- this level ---
    bool gameFinished = false;
    bool isWin = false;
    float levelStartTime = 0;
    bool isPowerUpActive = false;

    void onWin(float winFSDelay);
    void onFail();
    void onHostageKill() { onFail(); }
    void revive();
    void restart(bool isIngameRestart);
    void onFSClose();
    void onBonusWindowClose();
    void updateShopItems();
    // Grants bee mode for the tuned number of loads, this one included, set up at once.
    void activateBeeMode();
    // Once per level: the bees gun and button, the banner and the sting marks.
    void initBeeMode();
    // The run's interface scene arrived after this level's set-up: the bar is rebuilt and
    // bee mode's part of the set-up (button, offer, banner, selection, popup) runs again.
    static void OnInterfaceReady();
    void activatePowerUp();
    // Percent of the enemies counted at the level's start that are no longer alive; not
    // clamped, so it is negative when more are alive than were counted.
    float getLevelCompletePercByEnemies() const;
    float getLevelProgressPerc() const { return 0; }

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;
    void onPause(bool paused) override;
    void onQuit() override;
    void onDestroy() override;

private:
    void init();
    void continueWin(float winFSDelay);
    void gotoCompleteScreen();
    void continueOnFail();
    void releaseRestart(bool isIngameRestart);
    void writeExitValues();
    void clearThreatsAroundPlayer();
    int levelReward() const;
    wc::Routine endOfFirstFrame();
    void countBeeModeLevel();
    void initBeeModeInterface();

    int numElapsedFrames_ = 0;
    bool inited_ = false;
    int initNumEnemies_ = 0;
    bool isSceneChanging_ = false;
    bool beeModeInited_ = false;
    // The sting marks were copied (or none were asked for): the selection and popup follow.
    bool beeModeStingsDone_ = false;
    bool powerUpActivateChecked_ = false;

    static inline wc::Ref<GameController> current_;
    static inline wc::Ref<wc::GameObject> baseExplosionVFX_;
    // The run's first level is past its first frame: the late report is done and exit
    // values may be written.
    static inline bool checkedRunSendLevelFisnishEvent_ = false;
    static inline bool isFirstRun_ = true;
};

}  // namespace game
