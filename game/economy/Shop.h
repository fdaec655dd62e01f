#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/economy/CurrentLockedLevelData.h"
#include "game/economy/ItemData.h"
#include "game/economy/LevelsLockedItemData.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Button;
class CanvasGroup;
class ParticleSystem;
class Text;
}  // namespace wc

namespace game {

class AnimalButton;
class ButtonStated;
class Slot;
class Store;
class StoreSelectBtn;

// The skin shop. Its lasting unlock state lives in the roster and in two preference keys;
// it also answers which skin a level's cage frees and how far the player is toward it.
class Shop : public wc::Component {
public:
    std::vector<std::string> defaultUnlockedItems;
    bool hideOnInit = true;
    std::string itemsLockSavePath = "ShopUnlockedSlots";
    std::string itemsSelectedSavePath = "ShopSelectedSlots";
    bool setLastUsedStoreOnOpen = true;  // reopen the store and page used last
    std::vector<int> unlockPrices{150, 300, 500};  // the older coin button's ladder
    int numAddRewardAdMoney = 150;                // coins of the older advertisement button

    static Shop* current() { return current_.get(); }
    // The shop exists and its screen is open.
    static bool IsActive() { return current_ && current_->isActive_; }
    static void Open(bool animate);
    static void Close(bool animate);
    // Opening fades the screen in and carries the animal bar into the panel; reopening shows
    // the store and page used last. Both are ignored while a closing fade runs.
    void open(bool animate);
    void close(bool animate);
    bool isClosing() const { return isClosing_; }
    bool closeBlocked() const { return closeBlocked_; }
    // The next opening shows this animal's store (and page, unless -1).
    static void ForceLastOpenedStoreByAnimalType(AnimalType t, int subStoreIdx);
    void setActiveStore(Store* store, bool animateChange);
    void updateSubstoresBtns();
    // The preview and voice of the skin on show.
    void updateShopItemRenderer();
    const std::vector<Store*> storesList() const { return stores(); }
    const std::vector<wc::Ref<StoreSelectBtn>>& storeSelectBtns() const { return storeSelectBtns_; }
    wc::GameObject* clicksBlocker() const { return clicksBlockerObj_.get(); }
    wc::GameObject* panel() const { return panel_.get(); }
    const std::string& prevSoundAnimalID() const { return prevSoundAnimalID_; }

    // --- unlock offers ---
    // Shows the unlock buttons that apply to the store and page on show.
    void updateUnlockBtns();
    // A random unlock among the page's roll candidates; animated, it is the roll.
    void unlockRandomItem(bool withAnim, bool isByRewardAds);
    // The older coin button's price by the random-unlock counter.
    static int unlockRandomPrice();
    static int randomUnlockIdx();
    static void SetUnlockEffectAt(const wc::Vec3& position);
    static void ActivateMoneyUnlockRandomBtnTutor();
    static void DeactivateMoneyUnlockRandomBtnTutor();
    void onMoneyUnlockRandomBtnClick();
    void onRewardUnlockRandomBtnClick();
    void onRewardMoneyBtnClick();
    void onWatchAdsToUnlockBtnClick();
    int elapsedFramesFormAddWathAdClick() const { return elapsedFramesFormAddWathAdClick_; }
    // The roll's candidates on the page on show, in catalogue order.
    std::vector<std::string> rollCandidates() const;
    // An animal button tapped while the screen is open: that animal's store is the one shown.
    static void OnAnimalBtnClick(AnimalButton* button);
    void onAnimalBtnClick(AnimalButton* button);
    // Some selling store with a coin roll has a roll candidate the coins can pay for.
    static bool NeedShopIndicator();
    // One "skin_unlock" event to the event analytics service.
    static void trackUnlockItem(const std::string& itemName, const std::string& unlockType);

    // Coin-roll price of the first store whose first cell is of that type; -1 for none.
    static int GetUnlockByMoneyPriceByAnimalType(AnimalType t);
    // Progress toward the next level-locked skin, or the money item past the last cage
    // level; none without a shop, a table or an entry.
    static std::optional<CurrentLockedLevelData> GetCurrentLockedLevelData();
    std::optional<CurrentLockedLevelData> getCurrentLockedLevelData() const;

    // Locked items that wait neither for a level nor for advertisements, in catalogue order.
    std::vector<std::string> getAllUnlockableItems() const;
    // Locked items of stores that sell.
    std::vector<std::string> getAllSellableLockedItems() const;
    // The store (the active one when null) has a locked cell on its page on show that
    // waits neither for a level nor for advertisements.
    bool haveUnlockedItems(const Store* store = nullptr) const;

    // Only the first entry whose lock level reaches `level` is tried: its record when that
    // animal has a cage in some level, else null. Null before the shop has started.
    const LevelsLockedItemData* getLevelsLockedItemData(int level) const;
    const std::vector<LevelsLockedItemData>& levelLockedItems() const { return levelLockedItems_; }
    const std::vector<std::string>& unlockedItems() const { return unlockedItems_; }
    const std::vector<ItemData>& itemsData() const { return itemsData_; }
    const std::string& selectedItem(AnimalType t) const;
    Store* activeStore() const { return activeStore_.get(); }
    bool isRandomUnlockItemAnim = false;

    // Unlocks a skin by name, optionally selects it, reports and saves. A name the
    // catalogue lacks changes nothing.
    void unlockItem(const std::string& itemName, bool setInUse, const std::string& trackUnlockType,
                    bool addRewardWatched);
    // Selects an unlocked skin; the level controller rebuilds its animals in any case.
    void setItemInUse(const std::string& itemName);
    // One drawn locked item whose name starts with `prefix`; nothing when none.
    void unlockRandomItemByItemNamePrefix(const std::string& prefix, bool setInUse, const std::string& trackUnlockType);
    void unlockAllItems(bool unlockSellable, bool unlockUnsellable);

    // A tap on an unlocked cell (or the last watched advertisement of one): it becomes the
    // selected skin of its type.
    void onSlotSelected(Slot* slot);
    // Lock state of every item from the saved list, the roster and the level counter.
    void initStores();
    void saveChanges();

    static void resetStatics();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void createScreenParts();
    void setUpUnlockButtons();
    void endClose();
    void openLastStore();
    void startCloseBlock();
    void endCloseBlock();
    void finishRoll(const std::string& itemName, bool withTurns);
    void rollTurn(std::vector<std::string> items, int turn, int turns, float gap);
    void raiseRandomUnlockIdx();
    void setUnlockEffectAt(const wc::Vec3& position);
    void updateOlderUnlockBtns(bool candidates, bool previewing);
    static void showBtn(ButtonStated* b, bool on);
    static void setMoneyTexts(ButtonStated* b, int value, int& last);
    void readSaves();
    void buildLevelLockedItems();
    std::vector<Store*> stores() const;
    Store* storeOf(const Slot* slot) const;
    ItemData* findItem(const std::string& itemName);
    void setOpen(bool open);
    void refreshLevelController();
    void markUnlocked(ItemData& item);

    bool isActive_ = true;
    bool isClosing_ = false;
    bool closeBlocked_ = false;
    bool isUnlockRandomByRewardAds_ = false;
    int elapsedFramesFormAddWathAdClick_ = 0;
    int lastUnlockByMoneyPrice_ = -1;
    int lastPerRewardMoneyValue_ = -1;
    std::string prevSoundAnimalID_;
    wc::SoundHandle curSound_;
    wc::Ref<wc::CanvasGroup> canvasGroup_;
    wc::Ref<wc::GameObject> panel_, clicksBlockerObj_, moneyUnlockRandomBtnTutor_;
    wc::Ref<wc::Button> prevSubstoreBtn_, nextSubstoreBtn_, watchAdsToUnlockBtn_;
    wc::Ref<ButtonStated> rewardMoneyBtn_, rewardUnlockRandomBtn_, moneyUnlockRandomBtn_, watchAdsToUnlockStatedBtn_;
    wc::Ref<wc::GameObject> unlockByRewAdBtn_, unlockByMoneyBtn_, unlockByMoneyBtnInactive_;
    wc::Ref<wc::Text> unlockByMoneyCostTF_;
    wc::Ref<wc::ParticleSystem> unlockEffect_;
    std::vector<wc::Ref<StoreSelectBtn>> storeSelectBtns_;
    std::vector<std::string> unlockedItems_;
    std::map<AnimalType, std::string> selectedItems_;
    std::vector<LevelsLockedItemData> levelLockedItems_;
    std::vector<ItemData> itemsData_;
    wc::Ref<Slot> lastSelectedSlot_;
    wc::Ref<Store> activeStore_;

    static inline wc::Ref<Shop> current_;
    static inline bool isFirstRun_ = true;
    static inline AnimalType forcedNextOpenStoreAnimalType_ = AnimalType::None;
    static inline int forcedNextOpenSubStoreIdx_ = -1;
    static inline std::optional<std::string> lastUsedStore_;  // "LastUsedStore", read once a run
    static inline int randomUnlockIdx_ = -1;                  // -1: not read yet
};

}  // namespace game
