/*
 * Compares the live particle count with the last one seen outside a fade and plays the sound when
 * it has risen.
 */
#include "game/services/WinVFXSoundHandler.h"

#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "game/cycle/FadeEffectSceneLoad.h"

namespace game {

void WinVFXSoundHandler::onCreate() { ps_ = getComponent<wc::ParticleSystem>(); }

void WinVFXSoundHandler::onUpdate() {
    wc::ParticleSystem* ps = ps_.get();
    if (!ps || FadeEffectSceneLoad::IsFading()) return;
    const int n = ps->particleCount();
    if (n > numberOfParticles_) wc::Audio::play("Firecracker", 1);
    // Falls are stored too: counts of 5, 3, 4 sound at the 4.
    numberOfParticles_ = n;
}

}  // namespace game
