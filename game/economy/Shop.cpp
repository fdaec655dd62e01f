#include "game/economy/Shop.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "game/settings/GameSettings.h"
#include "game/util/TextTools.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/player/AnimalButton.h"

namespace game {

namespace {
bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

void Shop::resetStatics() {
    current_.reset();
    isFirstRun_ = true;
}

void Shop::Open(bool) {
    if (current_) current_->setOpen(true);
}

void Shop::Close(bool) {
    if (current_) current_->setOpen(false);
}

void Shop::trackUnlockItem(const std::string& itemName, const std::string& unlockType) {
    AnimalDescription* d = GameSettings::GetAnimalDescByAnimalID(itemName);
    wc::Services::events().event("skin_unlock", {{"skin_name", itemName},
                                                 {"skin_type", std::string(d ? animalTypeName(d->animalType) : "")},
                                                 {"skin_rarity", std::string("common")},
                                                 {"unlock_type", unlockType}});
}

void Shop::setOpen(bool open) {
    isActive_ = open;
    gameObject()->setActive(open);
}

void Shop::onCreate() {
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
    for (AnimalType t : {AnimalType::Gorilla, AnimalType::Elephant, AnimalType::Eagle, AnimalType::Special})
        selectedItems_[t] = "";
    readSaves();
}

void Shop::onDestroy() {
    if (current_.get() == this) current_.reset();
}

void Shop::readSaves() {
    if (wc::Prefs::hasKey(itemsLockSavePath))
        for (const std::string& name : TextTools::split(wc::Prefs::getString(itemsLockSavePath), ';'))
            if (!contains(unlockedItems_, name)) unlockedItems_.push_back(name);
    for (const std::string& name : defaultUnlockedItems)
        if (!contains(unlockedItems_, name)) unlockedItems_.push_back(name);
    if (!wc::Prefs::hasKey(itemsSelectedSavePath)) return;
    for (const std::string& entry : TextTools::split(wc::Prefs::getString(itemsSelectedSavePath), ';')) {
        std::vector<std::string> parts = TextTools::split(entry, ',');
        if (parts.size() < 2) continue;
        char* end = nullptr;
        long type = std::strtol(parts[0].c_str(), &end, 10);
        if (end == parts[0].c_str() || type < 1 || type > 4) continue;
        selectedItems_[AnimalType(type)] = parts[1];
    }
}

std::vector<Store*> Shop::stores() const { return gameObject()->getComponentsInChildren<Store>(true); }

Store* Shop::storeOf(const Slot* slot) const {
    for (Store* s : stores())
        for (Slot* c : s->slots())
            if (c == slot) return s;
    return nullptr;
}

void Shop::onStart() {
    buildLevelLockedItems();
    for (auto& [type, name] : selectedItems_) {
        if (!name.empty()) continue;
        for (Store* s : stores())
            for (Slot* c : s->slots())
                if (name.empty() && c->animalType == type && contains(defaultUnlockedItems, c->itemName)) name = c->itemName;
    }
    for (Store* s : stores())
        for (Slot* c : s->slots()) {
            bool open = contains(unlockedItems_, c->itemName) || !c->lockedOnInit || (c->lockLevel > 0 && !c->lockedByLevel());
            if (!open) continue;
            c->unlock(false);
            for (auto& [type, name] : selectedItems_)
                if (name == c->itemName) c->select();
        }
    if (hideOnInit) Close(false);
}

void Shop::buildLevelLockedItems() {
    levelLockedItems_.clear();
    for (Store* s : stores())
        for (Slot* c : s->slots())
            if (c->lockLevel > 0) levelLockedItems_.push_back({c->itemName, c->lockLevel, wc::Ref<Slot>(c)});
    std::stable_sort(levelLockedItems_.begin(), levelLockedItems_.end(),
                     [](const LevelsLockedItemData& a, const LevelsLockedItemData& b) { return a.lockLevel < b.lockLevel; });
}

const LevelsLockedItemData* Shop::getLevelsLockedItemData(int level) const {
    int previous = -1;
    for (const auto& e : levelLockedItems_) {
        if (previous >= level) break;
        if (e.lockLevel >= level) return GameSettings::HasAnimalIDCageOnLevel(e.itemName) ? &e : nullptr;
        previous = e.lockLevel;
    }
    return nullptr;
}

int Shop::GetUnlockByMoneyPriceByAnimalType(AnimalType t) {
    if (!current_) return -1;
    for (Store* s : current_->stores()) {
        std::vector<Slot*> cells = s->slots();
        if (!cells.empty() && cells.front()->animalType == t) return s->getUnlockByMoneyPrice();
    }
    return -1;
}

std::vector<std::string> Shop::getAllUnlockableItems() const {
    std::vector<std::string> out;
    for (Store* s : stores())
        for (Slot* c : s->slots())
            if (c->locked() && !c->lockedByLevel() && !c->lockedByAds()) out.push_back(c->itemName);
    return out;
}

const std::string& Shop::selectedItem(AnimalType t) const {
    static const std::string none;
    auto it = selectedItems_.find(t);
    return it == selectedItems_.end() ? none : it->second;
}

void Shop::onSlotSelected(Slot* slot) {
    if (!slot) return;
    Store* store = storeOf(slot);
    if (slot == lastSelectedSlot_.get() && !slot->locked() && slot->lockedByAds() && slot->selected()) {
        // A second tap on a previewed cell takes the preview back.
        slot->deselect();
        lastSelectedSlot_.reset();
        return;
    }
    if (Slot* last = lastSelectedSlot_.get(); last && last->lockedByAds()) last->deselect();
    lastSelectedSlot_.reset(slot);
    if (slot->lockedByAds()) {
        slot->select();
        return;
    }
    if (store)
        for (Slot* c : store->slots())
            if (c != slot && c->animalType == slot->animalType) c->deselect();
    slot->select();
    selectedItems_[slot->animalType] = slot->itemName;
    saveChanges();
    AnimalButton::UpdateButtons(false);
}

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
