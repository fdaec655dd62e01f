#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

namespace wc {

void installAnimation() {
    if (Engine::hasSystem("animation")) return;
    Animator::registerType();
    Animation::registerType();
    Assets::registerLoader<AnimationClip>(&AnimationClip::loadAsset);
    Assets::registerLoader<AnimatorController>(&AnimatorController::loadAsset);
    Engine::addSystem(Phase::Animation, 0, "animation", [] { AnimationSystem::step(); });
}

}  // namespace wc
