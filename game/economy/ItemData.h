#pragma once
#include <string>

#include "engine/core/Object.h"

namespace game {

class Slot;
class Store;

// One entry of the shop's catalogue: a skin, whether the catalogue holds it locked, and
// the cell and store that show it.
struct ItemData {
    std::string itemName;
    bool locked = true;
    wc::Ref<Slot> slot;
    wc::Ref<Store> store;
};

}  // namespace game
