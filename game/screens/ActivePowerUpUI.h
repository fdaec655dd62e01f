#pragma once
#include "game/cycle/GameController.h"
#include "game/screens/ModeBanner.h"

namespace game {

// Shown while a power-up bonus is active in the level.
class ActivePowerUpUI : public ModeBanner<ActivePowerUpUI> {
public:
    // The count was already lowered for this level: the levels left include this one.
    static void Activate() { show(GameController::numPowerUpLevelsLeft + 1); }
};

}  // namespace game
