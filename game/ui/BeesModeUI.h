#pragma once
#include "game/core/GameController.h"
#include "game/ui/ModeBanner.h"

namespace game {

// Shown when bee mode is set up in a level.
class BeesModeUI : public ModeBanner<BeesModeUI> {
public:
    static void Activate() { show(GameController::LeftNumBeeModeLevels); }
};

}  // namespace game
