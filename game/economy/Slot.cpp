/*
 * Keeps one shop cell in step with its roster record and shows the matching child objects. init is
 * the centre: it sets the cell up once, and on later calls re-reads the record and applies unlock,
 * select or deselect. A cell can be selected while advertisements are still owed, which is a
 * preview with its own frame. Taps and the final advertisement go to the shop, which handles the
 * selection, while advertisement counts are written to the roster and read back through init.
 */
#include "game/economy/Slot.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"
#include "game/economy/Shop.h"

namespace game {

// The lock holds through lockLevel itself: with 5, the cell is locked at level 5 and free from
// level 6. The default of -1 does not lock at any level from 0 up.
bool Slot::lockedByLevel() const { return lockLevel >= GameSettings::curLevel(); }

void Slot::onCreate() { init(); }

void Slot::findLooks() {
    // Longer names first, so "Select2" is never taken for "Select".
    const std::pair<const char*, wc::Ref<wc::GameObject>*> looks[] = {
        {"Select2", &select2_},   {"Select", &select_},  {"Unlocked", &unlocked_},           {"ItemImage", &itemImage_},
        {"Locked", &lockedCover_}, {"UnlockByRewardsBtn", &adsBadge_}, {"LockByLevel", &levelBadge_}};
    wc::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        wc::GameObject* child = go->child(i);
        for (auto& [prefix, slot] : looks)
            if (TextTools::startsWith(child->name(), prefix)) {
                // The first child with a prefix keeps the place. The break applies even when that
                // place is taken, so a second "Select2" does not fall through to "Select".
                if (!*slot) slot->reset(child);
                break;
            }
    }
}

// Runs on create, enable and disable and from the public state calls, so it must bear repetition.
// Listeners and children are set up only the first time. Without a roster record the cell keeps
// its defaults and stays locked.
void Slot::init() {
    AnimalDescription* d = GameSettings::GetAnimalDescByAnimalID(itemName);
    if (!inited_) {
        inited_ = true;
        if (d) {
            animalType = d->animalType;
            lockedOnInit = !d->isAvailable;
            numRewardsToOpen = d->numRewards;
            lockLevel = d->level;
            numRewardsHas = d->numRewardsCompleted;
        }
        findLooks();
        for (wc::GameObject* look : {select_.get(), select2_.get()})
            if (look && !look->getComponent<wc::CanvasGroup>()) look->addComponent<wc::CanvasGroup>();
        if (wc::Button* b = gameObject()->getComponent<wc::Button>()) {
            wc::Ref<Slot> self(this);
            b->onClick().addListener([self] {
                if (self) self->onClick();
            });
        }
        show(select_, false);
        show(select2_, false);
        show(unlocked_, false);
        show(itemImage_, false);
        show(lockedCover_, true);
        if (wc::Text* tf = GameObjectHelper::getChildComponentByName<wc::Text>(levelBadge_.get(), "LevelTF"))
            tf->setText("LVL" + std::to_string(lockLevel));
        refreshAdsBadge();
    } else if (d) {
        numRewardsHas = d->numRewardsCompleted;
    }
    if (d) {
        // Unlocking comes first because select and deselect do nothing on a locked cell. All three
        // get true, as false would call init again without end.
        if (d->isAvailable && locked_) unlock(true);
        if (d->isActive) select(true);
        else deselect(true);
    }
    show(levelBadge_, lockedByLevel());
}

void Slot::unlock(bool ignoreInit) {
    if (!ignoreInit) init();
    locked_ = false;
    show(lockedCover_, false);
    show(itemImage_, true);
    show(select_, selected_ && !lockedByAds());
    show(select2_, selected_ && lockedByAds());
    show(unlocked_, !selected_);
}

void Slot::select(bool ignoreInit) {
    if (!ignoreInit) init();
    if (locked_ || selected_) return;
    selected_ = true;
    show(select_, !lockedByAds());
    show(select2_, lockedByAds());
    show(unlocked_, false);
    // A preview changes only this cell; the roster's active skin changes once no advertisements
    // are owed.
    if (!lockedByAds()) GameSettings::SetActiveAnimalByAnimalID(itemName);
}

void Slot::deselect(bool ignoreInit) {
    if (!ignoreInit) init();
    if (locked_ || !selected_) return;
    selected_ = false;
    show(select_, false);
    show(select2_, false);
    show(unlocked_, true);
}

// The roster is updated before init, which overwrites the local count with the record's. init also
// deselects a cell that is not active in the roster, as a preview is not, so the selection is
// restored afterwards.
void Slot::countRewardWatched() {
    numRewardsHas += 1;
    GameSettings::AddAnimalWatchReward(itemName);
    const bool was = selected_;
    init();
    if (was && !selected_) select(true);
    refreshAdsBadge();
}

void Slot::addRewardWatched() { countRewardWatched(); }

void Slot::addUnlockAdReward() {
    if (!lockedByAds()) return;
    countRewardWatched();
    // With 3 needed and 1 watched, the count becomes 2 and the call ends here; the next one makes
    // it 3 and goes on to the selection.
    if (lockedByAds()) return;
    Shop::trackUnlockItem(itemName, "specific_ads");
    // Cleared first because select ignores a cell that is already selected, and the preview left
    // it so.
    deselect(true);
    if (Shop* shop = Shop::current()) shop->onSlotSelected(this);
}

// Locked cells ignore taps, and so does every cell just after the watch-advertisements tap.
void Slot::onClick() {
    Shop* shop = Shop::current();
    if (locked_ || !shop || shop->elapsedFramesFormAddWathAdClick() <= 2) return;
    shop->onSlotSelected(this);
}

void Slot::blinkSelector() {
    wc::GameObject* frame = select_.get();
    if (!frame) return;
    wc::CanvasGroup* g = frame->getComponent<wc::CanvasGroup>();
    if (!g) g = frame->addComponent<wc::CanvasGroup>();
    // A blink still running ends first, putting the frame back as it was.
    wc::Tweens::complete(g, true);
    // Read only after the earlier blink has ended; otherwise its temporary frame would be taken
    // for a real selection and stay on.
    const bool wasShown = frame->activeSelf();
    g->setAlpha(1);
    frame->setActive(true);
    wc::Ref<wc::CanvasGroup> ref(g);
    wc::UITweens::fade(g, 0, 0.2f).setEase(wc::Ease::Linear).onComplete([ref, wasShown] {
        if (!ref) return;
        ref->setAlpha(1);
        ref->gameObject()->setActive(wasShown);
    });
}

// The level lock comes first: the badge with its count, such as "1/3", stays hidden until the
// level is reached.
void Slot::refreshAdsBadge() {
    show(adsBadge_, lockedByAds() && !lockedByLevel());
    if (wc::Text* tf = GameObjectHelper::getChildComponentByName<wc::Text>(adsBadge_.get(), "InfoTF"))
        tf->setText(std::to_string(numRewardsHas) + "/" + std::to_string(numRewardsToOpen));
}

}  // namespace game
