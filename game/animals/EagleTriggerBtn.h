#pragma once
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/level/ZoneGoal.h"

namespace wc {
class Animator;
class Collider;
class Material;
}  // namespace wc

namespace game {

// A button that only a flying animal presses (the called eagle or a bee touching its
// "Button" trigger); a zone goal that turns the camera to itself while its zone waits for it.
// The press sinks the button, can hide an object, play an animation elsewhere and recolour
// the button, and swaps its look for the activated one whose fragments burst and vanish.
class EagleTriggerBtn : public wc::Component, public ZoneGoal {
public:
    static constexpr float kSoundDelay = 0.3f;
    static constexpr float kSinkTime = 0.3f;
    static constexpr float kCameraReleaseDelay = 0.5f;
    static constexpr float kFragmentsForce = 450;
    static constexpr float kFragmentsRadius = 4;
    static constexpr float kFragmentShrinkTime = 2.8f;

    wc::Ref<wc::GameObject> objectToDisableOnClick;
    wc::Ref<wc::Animator> animatorToPlayOnClick;
    std::string animationClipName;
    wc::AssetRef<wc::Material> releaseButtonMaterial;
    wc::Vec3 releseMoveDir{0, 0, 1};
    float releseInsetDist = 0.3f;

    wc::Ref<wc::GameObject> button;
    wc::Ref<wc::GameObject> initState;
    wc::Ref<wc::GameObject> activatedState;
    wc::Ref<wc::GameObject> fragmentsCont;
    wc::Ref<wc::GameObject> lookAtPointObj;
    bool inited = false;
    bool released = false;

    void init() override;
    void release();
    void onBtnTriggerEnetr(wc::Collider* collider);
    ZoneGoalKind zoneGoalKind() const override { return ZoneGoalKind::EagleButton; }
    bool zoneGoalMet() const override { return released; }

    void onCreate() override;

private:
    void burstFragments();
};

}  // namespace game
