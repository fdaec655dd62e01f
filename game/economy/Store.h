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

    std::vector<Slot*> slots() const;
    // Coin rolls bought here, kept under "NumUnlocks_" + the object's name.
    int numUnlocksByMoney();
    int getUnlockByMoneyPrice() { return unlockByMoneyPrice + unlockByMoneyPriceAdd * numUnlocksByMoney(); }

private:
    int numUnlocksByMoney_ = 0;  // read again while 0
};

}  // namespace game
