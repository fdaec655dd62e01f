#pragma once
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/animals/EagleCarrier.h"
#include "game/player/CalledAnimal.h"

namespace game {

// The called eagle: launched from the throw point at the tapped point, it seizes the first
// draggable body it touches (never a bike), drags it up and away, lets go and flies on
// until it vanishes; it vanishes soon after the launch when it catches nothing.
class Eagle : public CalledAnimal, public EagleCarrier {
public:
    static const std::vector<Eagle*>& AllEagles() { return all_; }

    Eagle();
    // Under the power-up bonus, before the launch.
    void activatePowerUp() override;
    void launchAtPos(const wc::Vec3& pos) override { EagleCarrier::launchAtPos(pos); }

    void onCreate() override;
    void onDestroy() override;
    // Not the called animal's timed end: the eagle counts its lifetimes in physics steps.
    void onUpdate() override {}
    void onFixedUpdate() override;
    void onContactEnter(const wc::Collision& collision) override;

protected:
    bool isGroupCopy() const override { return false; }
    float willHitRadius() const override { return checkWillHitRadius; }
    wc::RaycastHit* sweepBuffer() override { return hitsCache_; }
    void onCaught() override;

private:
    static inline std::vector<Eagle*> all_;
    static inline wc::RaycastHit hitsCache_[kSweepHits];
};

}  // namespace game
