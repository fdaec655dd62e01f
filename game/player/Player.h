#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/tween/Sequence.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Material;
}

namespace game {

class ActionZone;
class ActionZoneMovePoint;
class Character;

// The player's rig: the reference point for enemies and thrown objects, the camera shake,
// and the level's hidden copies of the active skins' animal templates.
class Player : public wc::Component {
public:
    static Player* current() { return current_.get(); }
    static bool IsZoneSwitching() { return current() && current()->isActionZonesSwitching; }
    static wc::GameObject* ElephantPrefab() { return elephantPrefab_.get(); }
    static wc::GameObject* GorillaPrefab() { return gorillaPrefab_.get(); }
    static wc::GameObject* EaglePrefab() { return eaglePrefab_.get(); }

    bool isDead = false;
    bool gotToExitPoint = true;

    // Nothing without a player or while a shake runs.
    static void ShakeCamera(float duration, float strengthMul, float delay);
    static void OnPowerUpActivate();
    static void resetStatics();

    void kill();
    void onRevive() { isDead = false; }
    void shakeCamera(float duration, float strengthMul, float delay);
    // Rebuilds the three hidden animal copies from the active skins.
    void initAnimalsPrefabs();
    void onReleaseResuceAnimal();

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
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void applyPowerUpMaterials();
    wc::Routine restoreAfterFrame(wc::Vec3 pos);
    static wc::Ref<wc::GameObject>* copySlot(AnimalType t);

    bool isShakingCamera_ = false;
    bool powerUpApplied_ = false;
    bool releasedRescueAnimal_ = false;
    wc::Vec3 addLocalCmareOffset_{0, 0, 0};

    static inline wc::Ref<Player> current_;
    static inline wc::Ref<wc::GameObject> elephantPrefab_, gorillaPrefab_, eaglePrefab_;
};

}  // namespace game
