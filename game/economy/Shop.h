#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/settings/AnimalType.h"
#include "game/economy/LevelsLockedItemData.h"

namespace game {

class Slot;
class Store;

// The skin shop. Its lasting unlock state lives in the roster and in two preference keys;
// it also answers which skin a level's cage frees.
class Shop : public wc::Component {
public:
    std::vector<std::string> defaultUnlockedItems;
    bool hideOnInit = true;
    std::string itemsLockSavePath = "ShopUnlockedSlots";
    std::string itemsSelectedSavePath = "ShopSelectedSlots";

    static Shop* current() { return current_.get(); }
    // The shop exists and its screen is open.
    static bool IsActive() { return current_ && current_->isActive_; }
    static void Open(bool animate);
    static void Close(bool animate);
    // One "skin_unlock" event to the event analytics service.
    static void trackUnlockItem(const std::string& itemName, const std::string& unlockType);

    // Coin-roll price of the first store whose first cell is of that type; -1 for none.
    static int GetUnlockByMoneyPriceByAnimalType(AnimalType t);
    // Locked items that wait neither for a level nor for advertisements, in catalogue order.
    std::vector<std::string> getAllUnlockableItems() const;

    // Only the first entry whose lock level reaches `level` is tried: its record when that
    // animal has a cage in some level, else null. Null before the shop has started.
    const LevelsLockedItemData* getLevelsLockedItemData(int level) const;
    const std::vector<LevelsLockedItemData>& levelLockedItems() const { return levelLockedItems_; }
    const std::vector<std::string>& unlockedItems() const { return unlockedItems_; }
    const std::string& selectedItem(AnimalType t) const;

    // A tap on an unlocked cell (or the last watched advertisement of one): it becomes the
    // selected skin of its type.
    void onSlotSelected(Slot* slot);
    void saveChanges();

    static void resetStatics();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void readSaves();
    void buildLevelLockedItems();
    std::vector<Store*> stores() const;
    Store* storeOf(const Slot* slot) const;
    void setOpen(bool open);

    bool isActive_ = true;
    std::vector<std::string> unlockedItems_;
    std::map<AnimalType, std::string> selectedItems_;
    std::vector<LevelsLockedItemData> levelLockedItems_;
    wc::Ref<Slot> lastSelectedSlot_;

    static inline wc::Ref<Shop> current_;
    static inline bool isFirstRun_ = true;
};

}  // namespace game
