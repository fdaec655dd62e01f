#include "game/characters/Hostage.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/cycle/GameController.h"

namespace game {

void Hostage::onStart() {
    Character::onStart();
    isGood = true;
    turnToPlayer();
    std::vector<std::string> idles;
    if (wc::Animator* a = animator.get())
        for (int n = 1; n <= 99; ++n)
            if (a->hasState(-1, "Idle" + std::to_string(n))) idles.push_back("Idle" + std::to_string(n));
    numIdleAnims = int(idles.size());
    // Without numbered idles the plain one plays.
    playRandomTime(idles.empty() ? std::string("Idle") : idles[size_t(wc::Random::range(0, numIdleAnims))]);
}

void Hostage::kill() {
    Character::kill();
    // The level controller ignores reports once the level has finished; a test scene or
    // a level being torn down has none.
    if (GameController* gc = GameController::current()) gc->onHostageKill();
}

}  // namespace game
