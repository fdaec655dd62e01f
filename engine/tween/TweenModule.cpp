/*
 * Connects tweens to the engine: a per-frame system drives the TweenManager, a run reset clears
 * it, and the type registry learns the enum names and the component used in templates.
 */
#include "engine/tween/TweenModule.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/detail/TweenManager.h"

namespace wc {

namespace {
void registerNames() {
    std::vector<std::pair<std::string, int>> eases;
    // Relies on Ease values running without gaps from 0 to InOutBounce; an ease placed after that
    // one would get no registered name.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) eases.emplace_back(easeName(Ease(i)), i);
    TypeRegistry::enumeration<Ease>(std::move(eases));
    TypeRegistry::enumeration<LoopType>(
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    TypeRegistry::enumeration<TweenAnimation::Kind>({{"Move", TweenAnimation::Kind::Move},
                                                     {"LocalMove", TweenAnimation::Kind::LocalMove},
                                                     {"Rotate", TweenAnimation::Kind::Rotate},
                                                     {"LocalRotate", TweenAnimation::Kind::LocalRotate},
                                                     {"Scale", TweenAnimation::Kind::Scale}});
}
}  // namespace

void installTween() {
    // The system's name doubles as the installed mark, so a second call registers nothing twice.
    if (Engine::hasSystem("tweens")) return;
    Engine::addSystem(Phase::Tweens, 0, "tweens", [] {
        // Both deltas are passed because each tween chooses between game time and real time.
        detail::TweenManager::instance().update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    Engine::onRunReset("tweens", [] { detail::TweenManager::instance().reset(); });
    registerNames();
    TweenAnimation::registerType();
}

}  // namespace wc
