#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {
class Animator;
class Material;
}  // namespace wc

namespace game {

class Bee;

// The player's bee gun of bee mode: while the bees button is the current one and a finger
// is held on the world, a bee leaves every `shootCooldown` seconds toward the finger and
// both hands aim there. It hides its own object at creation, so it works only once bee
// mode shows it.
class BeesGun : public wc::Component {
public:
    static BeesGun* current() { return current_.get(); }

    wc::TemplateRef beePrefab;
    float beeDamage = 1;
    float beeDamageHead = 1;
    float shootCooldown = 0.3f;
    wc::AssetRef<wc::Material> beesPowerUpMat;
    float powerUpDamageMul = 2;
    float powerUpScaleMul = 1;
    int powerUpStingsMul = 3;
    // The hands' local X angle while they aim, once their right axes point at the finger (degrees).
    float handsAimAngleX = 10;

    // The hidden copy every bee is made from.
    wc::Ref<Bee> baseBee;
    float curShootCooldown = 0;
    bool isShooting = false;
    wc::Ref<wc::Animator> leftHandAnimator, rightHandAnimator;
    wc::Quat initLeftHandLocRot{1, 0, 0, 0}, initRightHandLocRot{1, 0, 0, 0};
    bool handsReseted = false;
    bool wasGameStarted = false;
    wc::Vec3 throwPos{0, 0, 0};

    // Fires one bee toward the finger; nothing without a target under it.
    void shoot();
    void updateHandsLook();
    void resetHands();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void dressForPowerUp();

    static inline wc::Ref<BeesGun> current_;
};

}  // namespace game
