#pragma once
#include <vector>

#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "game/animals/EagleCarrier.h"

namespace game {

class Eagle;

// A weaker eagle that flies beside the called one; once the called eagle has caught a
// character, it turns for a moment toward a random enemy of the same zone and seizes what
// it hits. It tells nobody of its catch, raises no event and presses no button.
class EagleInGroup : public wc::Component, public EagleCarrier {
public:
    static constexpr float kDamageShare = 0.4f;
    static constexpr float kHomingTime = 0.2f;
    static constexpr float kMaxSpeed = 30;
    static constexpr float kStoppedSpeed2 = 1.2f;
    static constexpr float kTurnUp = 0.05f;
    static const std::vector<EagleInGroup*>& AllEagles() { return all_; }
    // The bones it aims at, shuffled at each first target.
    static std::vector<wc::HumanBone>& targetBones();

    float checkWillHitRadius = 0.8f;
    wc::Ref<Eagle> mainEagle;
    wc::Ref<ActionZone> mainEagleStickedActionZone;
    wc::Ref<Character> targetCharCatch;
    wc::Ref<wc::Transform> targetTransform;
    float timeTargetedToChar = 0;

    // One copy of the active eagle skin's group template (recoloured, or a plain copy under
    // the power-up), or none.
    static EagleInGroup* GetNew(int sizeIDx);
    void activatePowerUp() {}

    void onCreate() override;
    void onDestroy() override;
    void onFixedUpdate() override;
    void onContactEnter(const wc::Collision& collision) override;

protected:
    bool isGroupCopy() const override { return true; }
    float willHitRadius() const override { return checkWillHitRadius; }
    wc::RaycastHit* sweepBuffer() override { return hitsCache_; }
    void playFly() override;
    bool afterCarryStep(float a) override;

private:
    void homingStep();
    Character* pickTarget();
    static inline std::vector<EagleInGroup*> all_;
    static inline wc::RaycastHit hitsCache_[kSweepHits];
};

}  // namespace game
