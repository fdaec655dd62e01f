/*
 * Runs the skin shop on three pieces of state: a catalogue built from the cells of its stores, the
 * list of unlocked names, and one selected name per animal type. The last two are read from
 * preferences in onCreate; onStart builds the catalogue, fills empty selections with defaults and
 * then opens the cells that may be open, so a lookup by item name finds nothing before onStart.
 * Unlocking and selecting update cells and lists first and then write both preference strings.
 * Other code reaches the shop through its static current instance.
 */
#include "game/economy/Shop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/cycle/GameController.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/economy/StoreSelectBtn.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"

namespace game {

namespace {
bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

void Shop::resetStatics() {
    current_.reset();
    isFirstRun_ = true;
    forcedNextOpenStoreAnimalType_ = AnimalType::None;
    forcedNextOpenSubStoreIdx_ = -1;
    lastUsedStore_.reset();
    randomUnlockIdx_ = -1;
}

void Shop::trackUnlockItem(const std::string& itemName, const std::string& unlockType) {
    // An item without a description is still reported, with an empty skin type.
    AnimalDescription* d = GameSettings::GetAnimalDescByAnimalID(itemName);
    wc::Services::events().event("skin_unlock", {{"skin_name", itemName},
                                                 {"skin_type", std::string(d ? animalTypeName(d->animalType) : "")},
                                                 {"skin_rarity", std::string("common")},
                                                 {"unlock_type", unlockType}});
}

void Shop::onCreate() {
    // The flag is static, so the saves are cleared at most once per run and not again when another
    // shop is created. It has to happen before readSaves below.
    if (isFirstRun_) {
        isFirstRun_ = false;
        GameSettings* settings = GameSettings::config();
        if (settings && settings->CLEAR_SAVES) {
            wc::Prefs::deleteKey(itemsLockSavePath);
            wc::Prefs::deleteKey(itemsSelectedSavePath);
            wc::Prefs::deleteKey("CurRandUnlockIDxItem");
        }
    }
    current_.reset(this);
    createScreenParts();
    setUpUnlockButtons();
    for (StoreSelectBtn* tab : gameObject()->getComponentsInChildren<StoreSelectBtn>()) storeSelectBtns_.emplace_back(tab);
    // Gives each type an entry even when nothing was saved, because onStart looks for missing
    // selections by walking this map.
    for (AnimalType t : {AnimalType::Gorilla, AnimalType::Elephant, AnimalType::Eagle, AnimalType::Special})
        selectedItems_[t] = "";
    readSaves();
}

void Shop::onDestroy() {
    // Another shop may already have made itself current; in that case its reference must stay.
    if (current_.get() == this) current_.reset();
}

// Merges saved names with the default ones without duplicates, so a default added later also
// reaches players with an older save. Selections are stored as type number and name, for example
// "1,A;3,B".
void Shop::readSaves() {
    if (wc::Prefs::hasKey(itemsLockSavePath))
        for (const std::string& name : TextTools::split(wc::Prefs::getString(itemsLockSavePath), ';'))
            if (!name.empty() && !contains(unlockedItems_, name)) unlockedItems_.push_back(name);
    for (const std::string& name : defaultUnlockedItems)
        if (!contains(unlockedItems_, name)) unlockedItems_.push_back(name);
    if (!wc::Prefs::hasKey(itemsSelectedSavePath)) return;
    for (const std::string& entry : TextTools::split(wc::Prefs::getString(itemsSelectedSavePath), ';')) {
        std::vector<std::string> parts = TextTools::split(entry, ',');
        char* end = nullptr;
        long type = parts.size() == 2 ? std::strtol(parts[0].c_str(), &end, 10) : 0;
        // The size test comes first because end is still null when the entry has no two parts.
        // Text without digits, digits with a tail such as "2x", and types outside 1 to 4 are all
        // rejected.
        if (parts.size() != 2 || end == parts[0].c_str() || *end || type < 1 || type > 4) {
            wc::Log::warn("Shop: skipping a damaged selection entry \"" + entry + "\"");
            continue;
        }
        selectedItems_[AnimalType(type)] = parts[1];
    }
}

std::vector<Store*> Shop::stores() const { return gameObject()->getComponentsInChildren<Store>(true); }

// Searches the catalogue first and walks the stores when it has no match, which covers calls made
// before onStart has filled it.
Store* Shop::storeOf(const Slot* slot) const {
    for (const ItemData& item : itemsData_)
        if (item.slot.get() == slot) return item.store.get();
    for (Store* s : stores())
        for (Slot* c : s->slots())
            if (c == slot) return s;
    return nullptr;
}

ItemData* Shop::findItem(const std::string& itemName) {
    for (ItemData& item : itemsData_)
        if (item.itemName == itemName) return &item;
    return nullptr;
}

void Shop::onStart() {
    std::vector<Store*> all = stores();
    activeStore_.reset(all.empty() ? nullptr : all.front());
    itemsData_.clear();
    // Every entry starts locked; initStores below opens the ones that qualify.
    for (Store* s : all)
        for (Slot* c : s->slots()) itemsData_.push_back({c->itemName, true, wc::Ref<Slot>(c), wc::Ref<Store>(s)});
    buildLevelLockedItems();
    for (Store* s : all) s->setActive(s == activeStore_.get(), false);
    for (auto& tab : storeSelectBtns_) {
        if (!tab) continue;
        if (tab->store.get() == activeStore_.get()) tab->select();
        else tab->deselect();
    }
    // Fills a type without a selection with its first default item in catalogue order. This must
    // come before initStores, which highlights the cells named here. Nothing is saved at this
    // point.
    for (auto& [type, name] : selectedItems_) {
        if (!name.empty()) continue;
        for (const ItemData& item : itemsData_)
            if (name.empty() && item.slot && item.slot->animalType == type && contains(defaultUnlockedItems, item.itemName))
                name = item.itemName;
    }
    initStores();
    if (hideOnInit) Close(false);
}

void Shop::initStores() {
    for (ItemData& item : itemsData_) {
        Slot* c = item.slot.get();
        if (!c) continue;
        // Any one of three reasons opens a cell: its name is in the unlocked list, it does not
        // start locked, or it waits for a level and that lock no longer holds.
        bool open = contains(unlockedItems_, item.itemName) || !c->lockedOnInit || (c->lockLevel > 0 && !c->lockedByLevel());
        if (!open) {
            item.locked = true;
            continue;
        }
        item.locked = false;
        c->unlock(false);
        // Selects the cell directly and not through onSlotSelected, so restoring a selection
        // causes no save.
        for (auto& [type, name] : selectedItems_)
            if (name == item.itemName) c->select();
    }
    updateSubstoresBtns();
}

void Shop::buildLevelLockedItems() {
    levelLockedItems_.clear();
    for (const ItemData& item : itemsData_)
        if (item.slot && item.slot->lockLevel > 0) levelLockedItems_.push_back({item.itemName, item.slot->lockLevel, item.slot});
    // The lookups below rely on ascending levels. Among equal levels the stable sort keeps
    // catalogue order, and the first one is found.
    std::stable_sort(levelLockedItems_.begin(), levelLockedItems_.end(),
                     [](const LevelsLockedItemData& a, const LevelsLockedItemData& b) { return a.lockLevel < b.lockLevel; });
}

// Finds the first entry at or above the level. With lock levels 3 and 7, level 4 gives the entry
// for 7 and level 8 gives null. The result is also null when the item has no cage according to the
// settings.
const LevelsLockedItemData* Shop::getLevelsLockedItemData(int level) const {
    int previous = -1;
    for (const auto& e : levelLockedItems_) {
        if (previous >= level) break;
        if (e.lockLevel >= level) return GameSettings::HasAnimalIDCageOnLevel(e.itemName) ? &e : nullptr;
        previous = e.lockLevel;
    }
    return nullptr;
}

std::optional<CurrentLockedLevelData> Shop::GetCurrentLockedLevelData() {
    if (!current_) return std::nullopt;
    return current_->getCurrentLockedLevelData();
}

std::optional<CurrentLockedLevelData> Shop::getCurrentLockedLevelData() const {
    const int level = GameSettings::curLevel();
    const int maxCage = GameSettings::MaxCageAnimalLevel();
    // The level right after the last cage still takes the branch below, so that the last skin can
    // show 100%.
    if (level > maxCage + 1) {
        const int n = GameSettings::config() ? GameSettings::config()->fsMoneyItemLevels : 0;
        if (n <= 0) {
            wc::Log::warn("Shop: fsMoneyItemLevels must be above 0; no money item progress");
            return std::nullopt;
        }
        // Money progress repeats every n levels. With maxCage 20 and n 5, level 22 gives k = 0, so
        // 20% after and 0% before; level 26 gives 100% and 80%; level 27 starts again at 20%.
        const int k = (level - maxCage - 2) % n;
        return CurrentLockedLevelData{"Money", float(k + 1) / float(n) * 100.f, float(k) / float(n) * 100.f};
    }
    const LevelsLockedItemData* e = getLevelsLockedItemData(level);
    // Looks one level back as well: a different entry there means the level just passed was the
    // one that completes a skin.
    const LevelsLockedItemData* p = getLevelsLockedItemData(std::max(level - 1, 0));
    if (!e && !p) return std::nullopt;
    // The lock level of the entry before `x` in the table; 0 for the first.
    auto before = [this](const LevelsLockedItemData* x) {
        int prev = 0;
        for (const auto& it : levelLockedItems_) {
            if (&it == x) return prev;
            prev = it.lockLevel;
        }
        return prev;
    };
    // With lock levels 3 and 7, level 8 finds the entry for 7 one level back. Its span is 7 - 3 =
    // 4, so the result is 100% after and (1 - 1/4) * 100 = 75% before.
    if (p && p != e) {
        const float span = float(p->lockLevel - before(p));
        return CurrentLockedLevelData{p->itemName, 100.f, std::max(0.f, (1.f - 1.f / span) * 100.f)};
    }
    // Here e is not null: had only p been found, the branch above would have returned. With lock
    // levels 3 and 7, level 6 gives (6 - 3 - 1) / 4 = 50% after and 25% before. The clamp to 0
    // matters at the start of a span, where the earlier value would be negative.
    const int c = before(e);
    const float d = float(e->lockLevel - c);
    return CurrentLockedLevelData{e->itemName, std::max(0.f, float(level - c - 1) / d * 100.f),
                                  std::max(0.f, float(level - c - 2) / d * 100.f)};
}

// Judges a store by the type of its first cell, so a store with mixed types is found under that
// one type. Returns -1 without a shop or a matching store.
int Shop::GetUnlockByMoneyPriceByAnimalType(AnimalType t) {
    if (!current_) return -1;
    for (Store* s : current_->stores()) {
        std::vector<Slot*> cells = s->slots();
        if (!cells.empty() && cells.front()->animalType == t) return s->getUnlockByMoneyPrice();
    }
    return -1;
}

// True when at least one store sells a random unlock the player can afford and still has an item
// such a purchase could open.
bool Shop::NeedShopIndicator() {
    if (!current_) return false;
    for (Store* s : current_->stores())
        if (s->hasUnlockRandomMoney && !s->unsellable && GameSettings::NumCoins() >= s->getUnlockByMoneyPrice() &&
            current_->haveUnlockedItems(s))
            return true;
    return false;
}

// Leaves out cells held by a level or by advertisements, unlike getAllSellableLockedItems, which
// looks only at the store's unsellable flag.
std::vector<std::string> Shop::getAllUnlockableItems() const {
    std::vector<std::string> out;
    for (const ItemData& item : itemsData_)
        if (item.locked && item.slot && !item.slot->lockedByLevel() && !item.slot->lockedByAds()) out.push_back(item.itemName);
    return out;
}

std::vector<std::string> Shop::getAllSellableLockedItems() const {
    std::vector<std::string> out;
    for (const ItemData& item : itemsData_)
        if (item.locked && item.store && !item.store->unsellable) out.push_back(item.itemName);
    return out;
}

// Despite the name, this reports whether the store has a locked item in its current substore that
// neither a level nor an advertisement holds back. Null means the active store.
bool Shop::haveUnlockedItems(const Store* store) const {
    if (!store) store = activeStore_.get();
    for (const ItemData& item : itemsData_) {
        const Slot* c = item.slot.get();
        if (item.store.get() == store && item.locked && c && store->doItemBelongsCurSubStore(c) && !c->lockedByLevel() &&
            !c->lockedByAds())
            return true;
    }
    return false;
}

const std::string& Shop::selectedItem(AnimalType t) const {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    auto it = selectedItems_.find(t);
    return it == selectedItems_.end() ? none : it->second;
}

// Brings cell, catalogue and name list into step but does not save; the callers do that, which
// lets unlockAllItems write once for many items.
void Shop::markUnlocked(ItemData& item) {
    if (Slot* c = item.slot.get()) c->unlock(false);
    item.locked = false;
    if (!contains(unlockedItems_, item.itemName)) unlockedItems_.push_back(item.itemName);
}

void Shop::refreshLevelController() {
    if (GameController* gc = GameController::current()) gc->updateShopItems();
}

void Shop::unlockItem(const std::string& itemName, bool setInUse, const std::string& trackUnlockType, bool addRewardWatched) {
    ItemData* item = findItem(itemName);
    if (!item) {
        wc::Log::warn("Shop: no item \"" + itemName + "\" to unlock");
        return;
    }
    if (addRewardWatched && item->slot) item->slot->addRewardWatched();
    markUnlocked(*item);
    // Selecting comes after the unlock. It saves on its own for an ordinary cell, but the save
    // below is still needed when the item is not put in use.
    if (setInUse && item->slot) onSlotSelected(item->slot.get());
    trackUnlockItem(itemName, trackUnlockType.empty() ? "specific_achievement" : trackUnlockType);
    saveChanges();
    updateUnlockBtns();
    refreshLevelController();
}

void Shop::setItemInUse(const std::string& itemName) {
    // Takes the first unlocked entry with this name; a locked or unknown item changes no
    // selection, though the level controller is refreshed either way.
    for (ItemData& item : itemsData_)
        if (item.itemName == itemName && !item.locked) {
            if (item.slot) onSlotSelected(item.slot.get());
            break;
        }
    refreshLevelController();
}

// Draws from locked items by name alone, so level and advertisement locks do not exclude a
// candidate. With no candidate it returns without saving or sending an event.
void Shop::unlockRandomItemByItemNamePrefix(const std::string& prefix, bool setInUse, const std::string& trackUnlockType) {
    std::vector<ItemData*> candidates;
    for (ItemData& item : itemsData_)
        if (item.locked && TextTools::startsWith(item.itemName, prefix)) candidates.push_back(&item);
    if (candidates.empty()) return;
    ItemData& item = *candidates[wc::Random::range(0, int(candidates.size()))];
    markUnlocked(item);
    if (setInUse && item.slot) onSlotSelected(item.slot.get());
    saveChanges();
    trackUnlockItem(item.itemName, trackUnlockType.empty() ? "specific_achievement" : trackUnlockType);
    refreshLevelController();
}

void Shop::unlockAllItems(bool unlockSellable, bool unlockUnsellable) {
    for (ItemData& item : itemsData_) {
        if (!item.locked) continue;
        // An item without a store counts as sellable. This bulk route sends no unlock events.
        const bool unsellable = item.store && item.store->unsellable;
        if (unsellable ? unlockUnsellable : unlockSellable) markUnlocked(item);
    }
    saveChanges();
}

// Handles two kinds of tap. A cell held by advertisements is only previewed, while any other cell
// becomes the saved selection for its animal type.
void Shop::onSlotSelected(Slot* slot) {
    if (!slot) return;
    Store* store = storeOf(slot);
    if (slot == lastSelectedSlot_.get() && !slot->locked() && slot->lockedByAds() && slot->selected()) {
        // A second tap on a previewed cell takes the preview back.
        slot->deselect();
        lastSelectedSlot_.reset();
        updateShopItemRenderer();
        updateUnlockBtns();
        return;
    }
    // Ends an earlier preview when another cell is tapped. An ordinary last cell is left alone
    // here, because the loop further down deselects by type and store.
    if (Slot* last = lastSelectedSlot_.get(); last && last->lockedByAds()) last->deselect();
    lastSelectedSlot_.reset(slot);
    // Returns before selectedItems_ is touched, so a preview leaves the saved choice as it was.
    if (slot->lockedByAds()) {
        slot->select();
        updateShopItemRenderer();
        updateUnlockBtns();
        return;
    }
    // Stores of one group share the selection of a type.
    const int group = store ? store->storeGroup : -1;
    for (const ItemData& item : itemsData_) {
        Slot* c = item.slot.get();
        if (!c || c == slot || c->animalType != slot->animalType) continue;
        // A group of -1 means the store stands alone; without that test all ungrouped stores would
        // count as one group.
        const bool sameStore = item.store.get() == store || (group != -1 && item.store && item.store->storeGroup == group);
        if (sameStore) c->deselect();
    }
    // Before onStart the catalogue is empty, so the loop above did nothing and the store's own
    // cells are used.
    if (itemsData_.empty() && store)
        for (Slot* c : store->slots())
            if (c != slot && c->animalType == slot->animalType) c->deselect();
    slot->select();
    updateShopItemRenderer();
    // Must be set before saveChanges, which writes this map.
    selectedItems_[slot->animalType] = slot->itemName;
    saveChanges();
    AnimalButton::UpdateButtons(false);
    updateUnlockBtns();
}

// Writes the format readSaves expects: unlocked names joined by ";" and selections as "type,name"
// joined by ";". Item names therefore must not contain these separators, or they would not read
// back whole.
void Shop::saveChanges() {
    std::string unlocked;
    for (size_t i = 0; i < unlockedItems_.size(); ++i) unlocked += (i ? ";" : "") + unlockedItems_[i];
    std::string selected;
    for (auto& [type, name] : selectedItems_)
        selected += (selected.empty() ? "" : ";") + std::to_string(int(type)) + "," + name;
    wc::Prefs::setString(itemsLockSavePath, unlocked);
    wc::Prefs::setString(itemsSelectedSavePath, selected);
    wc::Prefs::save();
}

}  // namespace game
