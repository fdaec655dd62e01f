#pragma once
#include <deque>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/particles/ParticleSystem.h"

namespace wc {
class GameObject;
}

namespace game {

class VFXManagerPSHandler;

// One effect of the library: its switched-off template and the pool of idle copies.
class VFXManagerVFX : public std::enable_shared_from_this<VFXManagerVFX> {
public:
    wc::Ref<wc::GameObject> vfxBaseObj;
    wc::Ref<wc::ParticleSystem> vfxBasePs;
    wc::Ref<VFXManagerPSHandler> vfxManagerPSHandler;
    std::deque<wc::Ref<wc::GameObject>> pool;  // oldest first

    // Turns `child` into the template: off, watched by a handler pointing back here.
    void makeTemplate(wc::GameObject* child, wc::ParticleSystem* ps);

    // A copy playing from the start at `pos` (world): from the pool's front when pooled
    // and one is idle, else a new copy at the scene's root. None without a template.
    wc::GameObject* setAt(const wc::Vec3& pos, bool usePool = false);
    // A copy's particles have died out: destroyed, or off and cleared at the pool's end.
    void onPSComplete(VFXManagerPSHandler* handler);

private:
    wc::GameObject* takeIdle();
    std::function<void(VFXManagerPSHandler*)> completion();
};

}  // namespace game
