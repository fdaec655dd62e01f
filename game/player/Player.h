#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Material;
}

namespace game {

// The player's rig: the reference point for enemies and thrown objects, the camera shake,
// and the level's hidden copies of the active skins' animal templates.
class Player : public wc::Component {
public:
    static Player* current() { return current_.get(); }
    static bool IsZoneSwitching() { return isZoneSwitching_; }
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
    static inline bool isZoneSwitching_ = false;
    static inline wc::Ref<wc::GameObject> elephantPrefab_, gorillaPrefab_, eaglePrefab_;
};

}  // namespace game
