#pragma once
#include "game/cycle/GameController.h"
#include "game/screens/ModeBanner.h"

namespace game {

// Shown when bee mode is set up in a level.
class BeesModeUI : public ModeBanner<BeesModeUI> {
public:
    static void Activate() { show(GameController::LeftNumBeeModeLevels); }
};

}  // namespace game
