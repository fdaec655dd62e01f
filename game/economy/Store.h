#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

class Slot;

// One store of the shop: its cells, in hierarchy order below it, and its pages ("SubStore1",
// "SubStore2", ...), laid side by side `subSoresOffsetX` apart and slid into view one at a time.
class Store : public wc::Component {
public:
    int unlockByMoneyPrice = 500;   // the first coin roll
    int unlockByMoneyPriceAdd = 50;  // added for every coin roll bought before
    int storeGroup = -1;             // stores of one group share a selection per type; -1 none
    bool unsellable = false;         // its skins are never prizes nor coin rolls
    bool hasUnlockRandomMoney = true;  // offers the coin roll
    bool hasUnlockRandomByReward = false;  // offers a roll for an advertisement
    bool hasMoneyByReward = false;         // offers coins for an advertisement
    int numMoneyPerReward = 200;
    float subSoresOffsetX = 1400;  // the panel's width

    std::vector<Slot*> slots() const;
    // Coin rolls bought here, kept under "NumUnlocks_" + the object's name.
    int numUnlocksByMoney();
    void onUnlockByMoney();
    int getUnlockByMoneyPrice() { return unlockByMoneyPrice + unlockByMoneyPriceAdd * numUnlocksByMoney(); }

    bool isActive() const { return isActive_; }
    // Shows or hides the store; animated, it slides in from the right or out to the left.
    void setActive(bool value, bool animate);
    bool isSwitchStoreAnim() const { return isSwitchStoreAnim_; }

    int curActiveSubStore() const { return curActiveSubStore_; }
    int subStoreCount() const { return int(subStores_.size()); }
    wc::GameObject* subStore(int i) const { return i >= 0 && i < subStoreCount() ? subStores_[size_t(i)].get() : nullptr; }
    bool hasSubstores() const { return subStores_.size() > 1; }
    bool hasPrevSubstore() const { return hasSubstores() && curActiveSubStore_ > 0; }
    bool hasNextSubstore() const { return hasSubstores() && curActiveSubStore_ < subStoreCount() - 1; }
    void switchNextSubStore(bool animate) { switchSubStore(+1, animate); }
    void switchPrevSubStore(bool animate) { switchSubStore(-1, animate); }
    // Jumps to a page at once; an index past the last page changes nothing.
    void setActiveSubstore(int substoreIdx);
    // Whether the cell lies on the page on show; a store without pages shows every cell.
    bool doItemBelongsCurSubStore(const std::string& itemName) const;
    bool doItemBelongsCurSubStore(const Slot* slot) const;

    void onCreate() override;

private:
    void switchSubStore(int dir, bool animate);
    void showOnlyCurrentPage();
    void movePages(float dx);

    int numUnlocksByMoney_ = 0;  // read again while 0
    bool isActive_ = true;
    bool isSwitchStoreAnim_ = false;
    wc::Vec3 initPos_{0, 0, 0};
    std::vector<wc::Ref<wc::GameObject>> subStores_;
    int curActiveSubStore_ = 0;
};

}  // namespace game
