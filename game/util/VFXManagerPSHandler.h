#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class VFXManagerVFX;

// Watches one effect copy: every 0.5 s of game time while its object is on, tells the
// effect once the particles (with their child systems) have died out.
// `mainObj`, `ps` and `usePool` are saved, so every copy of the template carries them.
class VFXManagerPSHandler : public wc::Component {
public:
    wc::Ref<wc::GameObject> mainObj;
    wc::Ref<wc::ParticleSystem> ps;
    bool usePool = false;
    std::function<void(VFXManagerPSHandler*)> endCallback;
    std::weak_ptr<VFXManagerVFX> vfxManagerVFX;

    void onEnable() override;

private:
    wc::Routine CheckIfAlive();
};

}  // namespace game
