#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Animator;
class Camera;
class Material;
class ParticleSystem;
}  // namespace wc

namespace game {

class CalledAnimal;
class Character;

// The player's first-person rig: the camera (the head) and the two hands. It turns the
// head toward the nearest enemy, lets a close enemy start its attack, dies and is revived,
// shakes the view, and calls the selected animal where the player taps.
class Player : public wc::Component {
public:
    static Player* current() { return current_.get(); }
    static bool IsZoneSwitching() { return isZoneSwitching_; }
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
    bool isFixedLookAtPos = false;
    wc::Vec3 fixLookAtPos{0, 0, 0};
    float fixedLookAtPosUpdCamSpeedMul = 1;
    bool lockLookAtForceLookPos = false;
    wc::Vec3 forceLookPos{0, 0, 0};
    float cameraFollowSpeedMul = 1;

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
    static void SetFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul);
    static void DisableFixLookAtPos();
    static void OnAnimalSelected(AnimalType animalType);
    static void OnPowerUpActivate();
    static void resetStatics();

    void setFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul);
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
    // Until characters have their own attack: the shake and the kill 1.3 s later.
    void startAttack(Character* c);

    std::vector<wc::Ref<Character>> attackers_;

    static inline wc::Ref<Player> current_;
    static inline bool isZoneSwitching_ = false;
};

}  // namespace game
