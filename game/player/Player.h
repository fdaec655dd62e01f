#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/tween/Sequence.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Animator;
class Camera;
class Material;
class ParticleSystem;
}  // namespace wc

namespace game {

class ActionZone;
class ActionZoneMovePoint;
class CalledAnimal;
class Character;

// The player's first-person rig: the camera (the head) and the two hands. It turns the
// head toward the nearest enemy, lets a close enemy start its attack, dies and is revived,
// shakes the view, and calls the selected animal where the player taps.
class Player : public wc::Component {
public:
    static Player* current() { return current_.get(); }
    static bool IsZoneSwitching() { return current() && current()->isActionZonesSwitching; }
    // The rig's hidden copies of the active skins' templates, or null without a rig.
    static CalledAnimal* ElephantPrefab();
    static CalledAnimal* GorillaPrefab();
    static CalledAnimal* EaglePrefab();

    bool isDead = false;
    bool gotToExitPoint = true;

    // --- rig and camera ---
    float loseEnemyDist = 1.8f;
    wc::Ref<wc::Camera> camera;
    // The camera's child "WinVFX", hidden at creation.
    wc::Ref<wc::GameObject> winVFX;
    bool winFXShowed = false;
    wc::Vec3 addLocalCmareOffset{0, 0, 0};
    wc::Vec3 wasPosBeforeUpdate{0, 0, 0};
    bool isShakingCamera = false;

    // --- calling ---
    float gorillaRandRotYRange = 45;
    wc::Ref<wc::GameObject> dynamiteInHandObj;
    wc::Ref<wc::GameObject> throwPosObj;
    wc::Ref<wc::Animator> leftHand, rightHand;
    wc::Ref<wc::GameObject> handsVFXsObj;
    std::map<AnimalType, wc::Ref<wc::ParticleSystem>> animalsVFXsDic;
    wc::Ref<CalledAnimal> gorillaPrefab, elephantPrefab, eaglePrefab;
    AnimalType curAnimalType = AnimalType::None;
    wc::Vec3 throwPos{0, 0, 0};
    bool isThrowing = false;
    wc::Ref<wc::GameObject> throwRaycastHitObj;
    bool powerUpActivated = false;
    bool isExplodeActivating = false;
    bool wasControllerPress = false;

    // Each forwards to the rig; nothing without one.
    static void ShakeCamera(float duration, float strengthMul, float delay);
    static void OnAnimalSelected(AnimalType animalType);
    static void OnPowerUpActivate();
    static void resetStatics();

    void kill();
    void onRevive() { isDead = false; }
    void checkLose();
    void updateCamera();
    void shakeCamera(float duration, float strengthMul, float delay);
    void onGorillaHitsGround();
    void onReleaseResuceAnimal();
    void showWinVFX();

    // Rebuilds the three hidden animal copies from the active skins.
    void initAnimalsPrefabs();
    // The finger was lifted off an animal button outside it: a call at the finger.
    void onAnimalButtonSwipe();
    // The call routine: target point, placement rules, throw gesture.
    void throwDynamite();
    void releaseThrow();
    void onThrowEnd();
    void onAnimalUse(AnimalType animalType);
    void showAnimalUseVFX(wc::ParticleSystem* ps);
    AnimalType getCurrentAnimalType() const;
    void onBeesShoot();
    void setHandsReleaseTrigger();
    bool canExplode() const;
    void onExpControllerButtonPress();
    void onExplodeActivatingEnd() { isExplodeActivating = false; }

    // --- zone travel: the run and jumps along the zones' move points (PlayerZoneTravel.cpp) ---
    float moveSpeed = 13;  // walking speed between zones, metres per second
    float jumpSpeed = 16;  // jump speed between zones, metres of straight line per second
    bool isActionZonesSwitching = false;
    // The travel forces the look point from the start of a switch to its end.
    bool lockLookAtForceLookPos = false;
    wc::Vec3 forceLookPos{0, 0, 0};
    // Extra turn speed on arrival in a zone, decaying back to 1.
    float cameraFollowSpeedMul = 1;
    wc::Sequence zoneSwitchSeq;
    // A level object's fixed look point; it beats the forced one.
    bool isFixedLookAtPos = false;
    wc::Vec3 fixLookAtPos{0, 0, 0};
    float fixedLookAtPosUpdCamSpeedMul = 1;
    static void SetFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul);
    static void DisableFixLookAtPos();
    void setFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul);
    // Called by the zone manager right after it made `targetZone` current.
    void onZoneChange(ActionZone* prevZone, ActionZone* targetZone);
    // Appends the move to `point`; returns its position, the new current position.
    wc::Vec3 addActionZoneMovePoint(wc::Sequence& seq, ActionZoneMovePoint* point, const wc::Vec3& currentPosition,
                                    bool needEndCallback, float animTimeMul);
    void onGotToExitPoint() { gotToExitPoint = true; }
    void onSwitchZonesEnd();
    // Neither zone has move points: the plain walk and jump.
    void buildPlainSwitch(ActionZone* prevZone, ActionZone* targetZone);
    // State of one switch, shared by its sequence's callbacks.
    wc::Ref<ActionZone> targetZone;
    wc::Ref<Character> firstTargetNextZone;  // the enemy the view turns to on arrival
    wc::Vec3 offsetLookZonePos{0, 2, 0};
    // --- end of zone travel ---

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void tryShowWinVFX();
    void lateUpdateShakeCameraUpdate();
    wc::Routine onEndOfFrameCameraShake();
    void setUpHands();
    void tapTest();
    bool callGuardsPass() const;
    void applyPowerUpMaterials();
    void releaseEagle();
    void releaseElephant();
    void releaseGorilla();
    CalledAnimal* spawnCopy(CalledAnimal* prefab);

    static inline wc::Ref<Player> current_;
};

}  // namespace game
