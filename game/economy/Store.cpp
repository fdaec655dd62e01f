#include "game/economy/Store.h"

#include "engine/save/Prefs.h"
#include "game/economy/Slot.h"

namespace game {

int Store::numUnlocksByMoney() {
    if (numUnlocksByMoney_ == 0) numUnlocksByMoney_ = wc::Prefs::getInt("NumUnlocks_" + gameObject()->name(), 0);
    return numUnlocksByMoney_;
}

std::vector<Slot*> Store::slots() const { return gameObject()->getComponentsInChildren<Slot>(true); }

}  // namespace game
