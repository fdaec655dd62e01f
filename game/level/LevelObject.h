#pragma once
#include "engine/core/Component.h"

namespace game {

// The root component of every level template. Only the copy the level loader makes is
// marked run-time; any other (a level left in the edited scene) hides itself, so it never
// plays.
class LevelObject : public wc::Component {
public:
    bool isRuntime = false;
    int settingsID = -1;  // theme entry of the settings object; -1 matches none
    bool killEnemiesOutOfLand = false;

    void onEnable() override;
};

}  // namespace game
