#include "game/player/StingObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {
constexpr float kFirstScale = 0.1f;
constexpr float kGrowTime = 0.2f;
}  // namespace

void StingObject::onCreate() {
    initSc = transform()->localScale();
    gameObject()->setActive(false);
}

void StingObject::activate() {
    gameObject()->setActive(true);
    ++phase;
    if (phase == 1) transform()->setLocalScale(wc::Vec3(kFirstScale));
    if (grow_.isActive()) grow_.kill();
    const int phases = safeNumPhases();
    // The tween belongs to the transform, so it outlives this component once full size is reached.
    grow_ = wc::TransformTweens::scale(transform(), initSc * (float(std::min(phase, phases)) / float(phases)), kGrowTime)
                .setEase(wc::Ease::OutBack);
    if (phase >= phases) wc::Engine::destroy(this);
}

}  // namespace game
