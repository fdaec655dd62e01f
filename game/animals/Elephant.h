#pragma once
#include "engine/core/Component.h"
#include "game/player/CalledAnimal.h"
#include "game/util/GSMinMaxFloat.h"

namespace wc {
class Animator;
class Rigidbody;
struct Collision;
}  // namespace wc

namespace game {

// The called elephant: placed beside the player facing the tap, it runs straight along its
// own facing for `lifeTime` seconds, flinging the characters it touches and bursting the
// walls it runs into, and warns the characters a little ahead of it every frame.
class Elephant : public CalledAnimal {
public:
    float runSpeed = 8;
    // `lifeTime` (seconds left, counted down in physics steps), `offsetFromPlayer` and
    // `checkWillHitRadius` are the called animal's fields.
    float checkWillHitForwardOffset = 5;
    float throwAwayPowerMul = 1;
    GSMinMaxFloat damage{0, 5};
    bool isRunning = false;
    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::GameObject> hideVfxObj;
    wc::Ref<wc::Rigidbody> body;

    Elephant();
    void activatePowerUp() override;
    void startRunning();
    void checkWillHitEnemies();

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onContactEnter(const wc::Collision& collision) override;

    // Shared with the group copies.
    static void takeParts(wc::GameObject* elephant, wc::Ref<wc::Animator>& animator, wc::Ref<wc::GameObject>& hideVfx,
                          wc::Ref<wc::Rigidbody>& body);
    // The run's velocity for this step: along the facing, with a steady pull to the ground.
    static void runStep(wc::Rigidbody* body, wc::Transform* t, float runSpeed);
    // Counts the life down by one step; at its end the vanish effect takes the animal's place.
    // True when the animal is gone.
    static bool lifeStep(float& lifeTime, wc::GameObject* elephant, wc::GameObject* hideVfx);
    static void hitCharacter(wc::Component* elephant, wc::Rigidbody* body, const wc::Collision& collision,
                             const GSMinMaxFloat& damage, float throwAwayPowerMul);
};

}  // namespace game
