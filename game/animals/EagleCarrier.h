#pragma once
#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "game/level/IFlyAnimal.h"
#include "game/util/GSMinMaxFloat.h"

namespace wc {
class Animator;
class Joint;
struct Collision;
struct RaycastHit;
}  // namespace wc

namespace game {

class ActionZone;
class Character;
class EagleDragable;

// What the called eagle and its group copies share: the straight flight without gravity,
// the catch of the first draggable body they touch with a joint, the carry up and away on
// physics steps, the release and the beat-off. The two kinds differ in the hooks below.
class EagleCarrier : public IFlyAnimal {
public:
    static constexpr float kLaunchPush = 1500;
    static constexpr float kHeadCatchMass = 85;
    static constexpr float kBodyCatchForceMul = 1.3f;
    static constexpr float kSweepLength = 20;
    static constexpr int kSweepHits = 30;
    static constexpr float kLethalHeadFactor = 8888888;
    static constexpr float kGiantMassShare = 0.001f;
    static constexpr float kGiantJointMassScale = 1000;

    // --- tuned on the template ---
    GSMinMaxFloat damage{4, 7};
    float enemyGiantDamageMultiplier = 0.3f;
    float launchSpeedMul = 1;
    float dragCharacterForce = 400;
    float dragMass = 30;
    float noStickLifetime = 2.5f;
    float stickLifetime = 3.5f;
    float unstickedLifetime = 2;

    // --- run-time state ---
    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::Rigidbody> rigidBody;
    bool launched = false;
    bool gravityDisabled = false;
    bool isDead = false;
    wc::Vec3 wasPos{0, 0, 0}, wasVel{0, 0, 0};
    float flyCoef = 0.5f;
    bool sticked = false;
    bool stickedToHead = false;
    wc::Ref<Character> catchedCharacter;
    wc::Ref<EagleDragable> eagleDragable;
    wc::Ref<wc::Rigidbody> stickedBody;
    wc::Ref<ActionZone> stickedObjectActionZone;
    float initStickBodyMass = 0;
    wc::Ref<wc::Joint> stickJoint;
    // The catch has been let go (a beat-off, then the end of the carrying time, lets go once).
    bool releasedCatch = false;

    // The rotation that faces straight up.
    static wc::Quat LookUPRot();

    wc::Rigidbody* body() const override { return rigidBody.get(); }
    void launchAtPos(const wc::Vec3& pos) override;
    void onBeatOff(const wc::Vec3& hitDir, float power) override;
    void releaseFlyAnimal() override;

protected:
    virtual ~EagleCarrier() = default;
    // The group copy: no launch tick, no "Bike" test, props ignored, nobody told of the
    // catch, lighter while carrying, no zone and no event.
    virtual bool isGroupCopy() const = 0;
    virtual float willHitRadius() const = 0;
    virtual wc::RaycastHit* sweepBuffer() = 0;
    // Plays the flight state at the launch.
    virtual void playFly();
    // After the carrying time: the step's flight. True when the animal is gone.
    virtual bool afterCarryStep(float a);
    // The called eagle raises the hub's event.
    virtual void onCaught() {}

    // Creation: the animator, the body and its continuous collision detection.
    void setUpCarrier();
    // One physics step of flight, carry and lifetimes.
    void carrierStep();
    // The contact hook.
    void tryCatch(const wc::Collision& collision);
    void destroySelf();
    void ignoreCatch(Character* c, bool ignore);
    wc::GameObject* selfObject();
    wc::Transform* selfTransform();
};

}  // namespace game
