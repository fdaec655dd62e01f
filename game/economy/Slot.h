#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/settings/AnimalType.h"

namespace game {

// One skin's cell in a store. Its state mirrors the roster record with the same id; the
// look is shown by its direct children ("Select2", "Select", "Unlocked", "ItemImage",
// "Locked", "UnlockByRewardsBtn", "LockByLevel", found by name prefix in that order).
class Slot : public wc::Component {
public:
    std::string itemName;
    AnimalType animalType = AnimalType::None;
    bool lockedOnInit = true;
    int numRewardsToOpen = 0;
    int lockLevel = -1;
    int numRewardsHas = 0;

    bool selected() const { return selected_; }
    bool locked() const { return locked_; }
    bool lockedByAds() const { return numRewardsHas < numRewardsToOpen; }
    bool lockedByLevel() const;

    // Re-reads the roster (unless `ignoreInit`), then shows the cell unlocked.
    void unlock(bool ignoreInit);
    void select(bool ignoreInit = false);
    void deselect(bool ignoreInit = false);
    // One more watched advertisement, here and in the roster.
    void addRewardWatched();
    // The same while advertisements are still needed; the last one selects the skin.
    void addUnlockAdReward();
    // A tap: an unlocked cell becomes the selection (or the preview).
    void onClick();
    // The selection frame flashes once (a turn of the shop's roll).
    void blinkSelector();

    void onCreate() override;
    void onEnable() override { init(); }
    void onDisable() override { init(); }

private:
    void init();
    void findLooks();
    void countRewardWatched();
    void refreshAdsBadge();
    static void show(const wc::Ref<wc::GameObject>& go, bool on) {
        if (go) go->setActive(on);
    }

    bool selected_ = false;
    bool locked_ = true;
    bool inited_ = false;
    wc::Ref<wc::GameObject> select2_, select_, unlocked_, itemImage_, lockedCover_, adsBadge_, levelBadge_;
};

}  // namespace game
