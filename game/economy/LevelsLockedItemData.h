#pragma once
#include <string>

#include "engine/core/Object.h"

namespace game {

class Slot;

// A shop cell that waits for a level: the skin, the level whose cage frees it, the cell.
struct LevelsLockedItemData {
    std::string itemName;
    int lockLevel = 0;  // always above 0 in the shop's table
    wc::Ref<Slot> slot;
};

}  // namespace game
