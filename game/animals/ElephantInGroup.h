#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/util/GSMinMaxFloat.h"

namespace wc {
class Animator;
class Rigidbody;
struct Collision;
}  // namespace wc

namespace game {

// A weaker elephant that comes with every call: it starts in formation around the called
// one, passes through everything (no collisions, height held) until it has caught up with
// the leader's starting line or 1.5 s have passed, then charges alongside it. It warns
// nobody and breaks no wall; it hits for a fifth of the leader's damage.
class ElephantInGroup : public wc::Component {
public:
    static constexpr float kDamageShare = 0.2f;
    static constexpr float kMaxLockedTime = 1.5f;

    float runSpeed = 8;
    float lifeTime = 2.5f;
    float offsetFromPlayer = 3;
    float checkWillHitRadius = 1.3f;
    float checkWillHitForwardOffset = 5;
    float throwAwayPowerMul = 1;
    GSMinMaxFloat damage{0, 5};
    bool isRunning = false;
    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::GameObject> hideVfxObj;
    wc::Ref<wc::Rigidbody> body;

    bool lockedConstraints = true;
    wc::Vec3 wasPos{0, 0, 0};
    float leftDistToUnlockContraints = 20;
    float lockedConstraintsElepasedTime = 0;

    // One copy of the active elephant skin's group template (recoloured, or a plain copy under
    // the power-up), or none.
    static ElephantInGroup* GetNew(int sizeIDx);

    void initPosInGroup(const wc::Vec3& locPosInGroup);
    void activatePowerUp() {}
    void startRunning();

    void onStart() override;
    void onLateUpdate() override;
    void onFixedUpdate() override;
    void onContactEnter(const wc::Collision& collision) override;

private:
    void unlock();
    // The template's own constraints, given back at the unlock.
    wc::RigidbodyConstraints templateConstraints_ = wc::RigidbodyConstraints::None;
    bool phaseAdvanced_ = false;
};

}  // namespace game
