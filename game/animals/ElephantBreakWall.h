#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/level/ZoneGoal.h"

namespace wc {
class Collider;
class Renderer;
class Rigidbody;
}  // namespace wc

namespace game {

class Elephant;

// A wall of physical pieces that only the called elephant bursts; a zone goal that turns the
// camera to itself while its zone waits for it. The break frees every piece and blows them
// apart from where the elephant meets the wall, swapping the intact look for the fragments.
class ElephantBreakWall : public wc::Component, public ZoneGoal {
public:
    static constexpr float kBreakForce = 350;
    static constexpr float kBreakRadius = 7;
    static constexpr float kCameraReleaseDelay = 0.5f;

    wc::Ref<wc::GameObject> fragmentsRoot;
    std::vector<wc::Ref<wc::Renderer>> hideOnBreakRenderers;
    std::vector<wc::Ref<wc::Rigidbody>> allBodies;
    std::vector<wc::Ref<wc::Renderer>> fragmentsRenderers;
    wc::Ref<wc::GameObject> lookAtPointObj;
    bool inited = false;
    bool isBroken = false;

    void init() override;
    void breakWall(Elephant* elephant);
    ZoneGoalKind zoneGoalKind() const override { return ZoneGoalKind::ElephantWall; }
    bool zoneGoalMet() const override { return isBroken; }

    void onCreate() override;
    void onTriggerEnter(wc::Collider* other) override;
};

}  // namespace game
