#pragma once
#include "engine/core/Component.h"

namespace wc {
class ParticleSystem;
}

namespace game {

// Plays the firework sound in every frame in which the win firework on its object emits
// (its live particle count rises); silent while a scene fade runs.
class WinVFXSoundHandler : public wc::Component {
public:
    void onCreate() override;
    void onUpdate() override;

private:
    wc::Ref<wc::ParticleSystem> ps_;
    int numberOfParticles_ = 0;
};

}  // namespace game
