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
    // Both only parse their files (a controller loads its clips): read on workers ahead.
    Assets::allowAhead<AnimationClip>({}, true);
    Assets::allowAhead<AnimatorController>({}, true);
    Engine::addSystem(Phase::Animation, 0, "animation", [] { AnimationSystem::step(); });
}

}  // namespace wc
