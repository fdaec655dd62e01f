#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Slot;

// One store of the shop: its cells, in hierarchy order below it.
class Store : public wc::Component {
public:
    int unlockByMoneyPrice = 500;   // the first coin roll
    int unlockByMoneyPriceAdd = 50;  // added for every coin roll bought before
    int storeGroup = -1;             // stores of one group share a selection per type; -1 none
    bool unsellable = false;         // its skins are never prizes nor coin rolls
    bool hasUnlockRandomMoney = true;  // offers the coin roll

    std::vector<Slot*> slots() const;
    // Coin rolls bought here, kept under "NumUnlocks_" + the object's name.
    int numUnlocksByMoney();
    int getUnlockByMoneyPrice() { return unlockByMoneyPrice + unlockByMoneyPriceAdd * numUnlocksByMoney(); }
    // Whether the cell lies on the page on show; a store without pages shows every cell.
    bool doItemBelongsCurSubStore(const Slot*) const { return true; }

private:
    int numUnlocksByMoney_ = 0;  // read again while 0
};

}  // namespace game
