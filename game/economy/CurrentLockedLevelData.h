#pragma once
#include <string>

namespace game {

// The progress toward the next skin a level frees ("Money" once every cage level is
// behind), in percent after and before the level just won.
struct CurrentLockedLevelData {
    std::string itemName;
    float perc = 0;
    float prevPerc = 0;
};

}  // namespace game
