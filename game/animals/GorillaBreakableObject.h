#pragma once
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/level/ZoneGoal.h"

namespace wc {
class ParticleSystem;
}

namespace game {

class Gorilla;

// A rock, stack or hut that only a called gorilla's ground hits break, in a fixed number of
// hits; a zone goal that turns the camera to itself while its zone waits for it.
class GorillaBreakableObject : public wc::Component, public ZoneGoal {
public:
    // A ground hit reaches objects this far away, height ignored.
    static constexpr float kHitReach = 4.5f;
    static const std::set<GorillaBreakableObject*>& allGorillaBreakableObjects() { return all_; }
    static void OnGorillaHitGround(Gorilla* gorilla);

    int numHitsToDestroy = 2;
    wc::Ref<wc::GameObject> activeState;
    wc::Ref<wc::GameObject> brokenState;
    wc::Ref<wc::GameObject> fragmentsCont;
    std::vector<wc::Ref<wc::GameObject>> fragments;
    float curFragIdx = 0;
    bool isInDestroyState = false;
    bool destroied = false;
    wc::Ref<wc::GameObject> lookAtPointObj;
    wc::Ref<wc::ParticleSystem> dustVFX;
    bool inited = false;

    void recieveHit(const wc::Vec3& hitPos);
    void init() override;
    ZoneGoalKind zoneGoalKind() const override { return ZoneGoalKind::GorillaBreakable; }
    bool zoneGoalMet() const override { return destroied; }

    void onCreate() override;
    void onDestroy() override;

private:
    void throwOff(wc::GameObject* fragment, const wc::Vec3& hitPos);
    static inline std::set<GorillaBreakableObject*> all_;
};

}  // namespace game
