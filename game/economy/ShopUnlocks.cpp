// The shop's unlock offers below the shown store: the coin roll, the roll and the coins for
// an advertisement, the advertisements counted toward a previewed skin, and the roll itself.
#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopTutorial.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/hud/ButtonStated.h"
#include "game/services/APIManager.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
// Tween ids. kCloseLock lets endCloseBlock cancel the pending timeout, and kRoll is put on every
// delayed step of an animated roll.
const char* kCloseLock = "ShopCloseLock";
const char* kRoll = "ShopRoll";
}  // namespace

// A negative value means the counter has not been read from the prefs yet; later calls use the
// cached number.
int Shop::randomUnlockIdx() {
    if (randomUnlockIdx_ < 0) randomUnlockIdx_ = wc::Prefs::getInt("CurRandUnlockIDxItem", 0);
    return randomUnlockIdx_;
}

// Goes through the getter, so a counter not yet loaded is read before one is added. The new value
// is saved at once, and with it the step reached on the price ladder.
void Shop::raiseRandomUnlockIdx() {
    randomUnlockIdx_ = randomUnlockIdx() + 1;
    wc::Prefs::setInt("CurRandUnlockIDxItem", randomUnlockIdx_);
    wc::Prefs::save();
}

// The counter may run past the ladder, in which case the last price repeats: with prices 100, 200,
// 300 and a counter of 5, the index is min(5, 2) = 2 and the price 300. Without a shop or any
// prices the result is 0.
int Shop::unlockRandomPrice() {
    if (!current_ || current_->unlockPrices.empty()) return 0;
    const std::vector<int>& p = current_->unlockPrices;
    return p[size_t(std::min(randomUnlockIdx(), int(p.size()) - 1))];
}

// Finds the offer buttons by name under the panel, wires their clicks and leaves them hidden;
// updateUnlockBtns later decides which ones appear. A button that is absent leaves its reference
// empty, and the code that uses it checks for that.
void Shop::setUpUnlockButtons() {
    wc::GameObject* ui = panel_.get();
    if (!ui) return;
    wc::Ref<Shop> self(this);
    // The click listener outlives this call, so it copies self and fn instead of using the
    // lambda's by-reference captures. It tests self because a click may come after the shop is
    // gone.
    auto stated = [&](const char* name, wc::Ref<ButtonStated>& out, void (Shop::*fn)()) {
        wc::GameObject* go = GameObjectHelper::getChildByName(ui, name);
        out.reset(go ? go->getComponent<ButtonStated>() : nullptr);
        if (ButtonStated* b = out.get()) {
            b->addOnClickListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
            go->setActive(false);
        }
    };
    stated("RewardMoneyBtn", rewardMoneyBtn_, &Shop::onRewardMoneyBtnClick);
    stated("RewardUnlockRandomBtn", rewardUnlockRandomBtn_, &Shop::onRewardUnlockRandomBtnClick);
    stated("MoneyUnlockRandomBtn", moneyUnlockRandomBtn_, &Shop::onMoneyUnlockRandomBtnClick);
    if (wc::GameObject* go = GameObjectHelper::getChildByName(ui, "WatchAdsToUnlockBtn")) {
        watchAdsToUnlockBtn_.reset(go->getComponent<wc::Button>());
        watchAdsToUnlockStatedBtn_.reset(go->getComponent<ButtonStated>());
        if (wc::Button* b = watchAdsToUnlockBtn_.get()) b->onClick().addListener([self] {
            if (self) self->onWatchAdsToUnlockBtnClick();
        });
        go->setActive(false);
    }
    // The older set: an instant coin unlock on a price ladder and coins for an advertisement.
    if (wc::GameObject* go = GameObjectHelper::getChildByName(ui, "UnlockByRewardedAd")) {
        unlockByRewAdBtn_.reset(go);
        if (wc::Button* b = go->getComponent<wc::Button>()) b->onClick().addListener([self] {
            if (!self) return;
            APIManager::ShowRewardedAd(
                [self] {
                    if (!self) return;
                    GameSettings::AddCoins(self->numAddRewardAdMoney);
                    self->updateUnlockBtns();
                },
                [self] {
                    if (self) self->updateUnlockBtns();
                },
                "shop_earn_money_rew");
        });
        go->setActive(false);
    }
    if (wc::GameObject* go = GameObjectHelper::getChildByName(ui, "UnlockByMoneyBtn")) {
        unlockByMoneyBtn_.reset(go);
        unlockByMoneyBtnInactive_.reset(GameObjectHelper::getChildByName(go, "Inactive"));
        unlockByMoneyCostTF_.reset(GameObjectHelper::getChildComponentByName<wc::Text>(go, "PriceTF"));
        if (wc::Button* b = go->getComponent<wc::Button>()) b->onClick().addListener([self] {
            // The "Inactive" cover stands for too few coins, so a tap while it shows is dropped
            // before any price is looked up.
            if (!self || (self->unlockByMoneyBtnInactive_ && self->unlockByMoneyBtnInactive_->activeSelf())) return;
            // The price is taken before the unlock, because unlockRandomItem raises the counter
            // that unlockRandomPrice depends on.
            const int price = unlockRandomPrice();
            if (GameSettings::NumCoins() >= price) {
                GameSettings::setNumCoins(GameSettings::NumCoins() - price);
                self->unlockRandomItem(false, false);
            }
            self->updateUnlockBtns();
        });
        go->setActive(false);
    }
    // The tutorial pointer and the unlock effect are looked up under the shop's own object, not
    // under the panel like the buttons above.
    moneyUnlockRandomBtnTutor_.reset(GameObjectHelper::getChildByName(gameObject(), "MoneyUnlockRandomBtnTutor"));
    if (moneyUnlockRandomBtnTutor_) moneyUnlockRandomBtnTutor_->setActive(false);
    if (wc::GameObject* fx = GameObjectHelper::getChildByName(gameObject(), "UnlockEffect")) {
        unlockEffect_.reset(fx->getComponent<wc::ParticleSystem>());
        if (wc::ParticleSystem* p = unlockEffect_.get()) p->stop();
        fx->setActive(false);
    }
}

void Shop::showBtn(ButtonStated* b, bool on) {
    if (b && b->gameObject()->activeSelf() != on) b->gameObject()->setActive(on);
}

// `last` is the caller's cache of the number on display, so an unchanged value skips the search
// through the children. Each button needs its own cache, otherwise one button's value would hide a
// change on the other.
void Shop::setMoneyTexts(ButtonStated* b, int value, int& last) {
    if (!b || value == last) return;
    last = value;
    for (wc::Text* t : b->gameObject()->getComponentsInChildren<wc::Text>(true))
        if (t->gameObject()->name() == "MoneyTF") t->setText(std::to_string(value));
}

// Picks the offers to show from the current state and can be called again at any time. The cases
// are ordered: missing buttons, nothing to roll or a roll running, a store switch, a preview, and
// last the normal offers. An earlier case wins, so a new one has to be placed with care.
void Shop::updateUnlockBtns() {
    Store* store = activeStore();
    const bool candidates = store && haveUnlockedItems(store);
    const bool unsellable = store && store->unsellable;
    const bool ready = APIManager::IsRewardedAdReady();
    const Slot* last = lastSelectedSlot_.get();
    // A selected cell that still needs advertisements counts as a preview: the player looks at the
    // skin without owning it.
    const bool previewing = last && last->lockedByAds();
    ButtonStated* watch = watchAdsToUnlockStatedBtn_.get();
    wc::GameObject* watchGo = watchAdsToUnlockBtn_ ? watchAdsToUnlockBtn_->gameObject() : nullptr;
    auto showWatch = [&](bool on) {
        if (watchGo && watchGo->activeSelf() != on) watchGo->setActive(on);
    };
    if (watch) watch->setDisabled(!ready);
    // The newer set is used only when all three of its buttons were found; if one is absent, the
    // older set takes over.
    if (!rewardMoneyBtn_ || !rewardUnlockRandomBtn_ || !moneyUnlockRandomBtn_) {
        updateOlderUnlockBtns(candidates, previewing);
        return;
    }
    ButtonStated* money = rewardMoneyBtn_.get();
    ButtonStated* adRoll = rewardUnlockRandomBtn_.get();
    ButtonStated* coinRoll = moneyUnlockRandomBtn_.get();
    money->setDisabled(!ready);
    adRoll->setDisabled(!ready);
    // With no roll to offer, or one already running, the roll and coin buttons go away, but a
    // previewed skin can still be worked off with advertisements.
    if (unsellable || !candidates || isRandomUnlockItemAnim) {
        showBtn(money, false);
        showBtn(adRoll, false);
        showBtn(coinRoll, false);
        showWatch(previewing);
        return;
    }
    if (store->isSwitchStoreAnim()) {
        showBtn(money, false);
        showBtn(adRoll, false);
        showBtn(coinRoll, false);
        showWatch(false);
        return;
    }
    // The watch button replaces the other offers during a preview. If the panel has no such
    // button, the normal offers below stay available.
    if (previewing && watchGo) {
        showWatch(true);
        showBtn(money, false);
        showBtn(adRoll, false);
        showBtn(coinRoll, false);
        return;
    }
    showWatch(false);
    // The roll for an advertisement takes precedence over coins for one, so the two are not shown
    // together. The coin roll is decided separately and can stand beside either.
    showBtn(adRoll, store->hasUnlockRandomByReward);
    showBtn(money, !store->hasUnlockRandomByReward && store->hasMoneyByReward);
    if (!store->hasUnlockRandomByReward && store->hasMoneyByReward) setMoneyTexts(money, store->numMoneyPerReward, lastPerRewardMoneyValue_);
    showBtn(coinRoll, store->hasUnlockRandomMoney);
    if (store->hasUnlockRandomMoney) {
        const int price = store->getUnlockByMoneyPrice();
        // A price out of reach disables the coin roll but leaves it visible, so the player still
        // sees what it costs.
        coinRoll->setDisabled(GameSettings::NumCoins() < price);
        setMoneyTexts(coinRoll, price, lastUnlockByMoneyPrice_);
    }
}

void Shop::updateOlderUnlockBtns(bool candidates, bool previewing) {
    Store* store = activeStore();
    const bool unsellable = store && store->unsellable;
    const bool ready = APIManager::IsRewardedAdReady();
    wc::GameObject* watchGo = watchAdsToUnlockBtn_ ? watchAdsToUnlockBtn_->gameObject() : nullptr;
    auto show = [](wc::GameObject* go, bool on) {
        if (go && go->activeSelf() != on) go->setActive(on);
    };
    if (!unsellable && candidates && !previewing) {
        if (store && store->isSwitchStoreAnim()) {
            show(unlockByRewAdBtn_.get(), false);
            show(unlockByMoneyBtn_.get(), false);
            show(watchGo, false);
            return;
        }
        show(unlockByMoneyBtn_.get(), true);
        const bool poor = GameSettings::NumCoins() < unlockRandomPrice();
        // The button's own image and the "Inactive" cover are opposites: exactly one of them is
        // on, depending on whether the coins suffice.
        if (wc::Image* img = unlockByMoneyBtn_ ? unlockByMoneyBtn_->getComponent<wc::Image>() : nullptr) img->setEnabled(!poor);
        show(unlockByMoneyBtnInactive_.get(), poor);
    } else {
        show(unlockByMoneyBtn_.get(), false);
    }
    // Here an advertisement that is not ready hides the button instead of disabling it. Candidates
    // play no part, so coins can still be earned when nothing is left to roll.
    show(unlockByRewAdBtn_.get(), ready && !previewing && !unsellable);
    if (wc::Text* tf = unlockByMoneyCostTF_.get(); tf && tf->text() != std::to_string(unlockRandomPrice()))
        tf->setText(std::to_string(unlockRandomPrice()));
    show(watchGo, previewing);
}

// --- taps ---

void Shop::onMoneyUnlockRandomBtnClick() {
    Store* store = activeStore();
    // Coins are taken only for a roll that will run.
    if (!store || closeBlocked_ || isRandomUnlockItemAnim || rollCandidates().empty()) return;
    // Read once before onUnlockByMoney, so the check and the deduction use the same number even if
    // that call changes the store's price.
    const int price = store->getUnlockByMoneyPrice();
    if (GameSettings::NumCoins() < price) return;
    GameSettings::setNumCoins(GameSettings::NumCoins() - price);
    store->onUnlockByMoney();
    unlockRandomItem(true, false);
}

// Closing is blocked while the advertisement runs, and both outcomes lift the block. On success
// the roll starts first, so with several candidates isRandomUnlockItemAnim is already set when the
// block ends and a coin roll stays refused without a gap.
void Shop::onRewardUnlockRandomBtnClick() {
    if (isRandomUnlockItemAnim) return;
    wc::Ref<Shop> self(this);
    startCloseBlock();
    APIManager::ShowRewardedAd(
        [self] {
            if (!self) return;
            self->unlockRandomItem(true, true);
            self->endCloseBlock();
        },
        [self] {
            if (self) self->endCloseBlock();
        },
        "shop_unlock_rand_rew");
}

void Shop::onRewardMoneyBtnClick() {
    wc::Ref<Shop> self(this);
    APIManager::ShowRewardedAd(
        [self] {
            if (!self) return;
            // The store is looked up when the reward arrives, so the amount is that of the store
            // active then, not at the tap.
            if (Store* s = self->activeStore()) GameSettings::AddCoins(s->numMoneyPerReward);
            self->updateUnlockBtns();
        },
        [self] {
            if (self) self->updateUnlockBtns();
        },
        "get_shop_money_rew");
}

void Shop::onWatchAdsToUnlockBtnClick() {
    // Restarts the counter that Slot::onClick checks; cells ignore taps while it is 2 or less, so
    // the press on this button cannot also change the selection.
    elapsedFramesFormAddWathAdClick_ = 0;
    wc::Ref<Shop> self(this);
    startCloseBlock();
    APIManager::ShowRewardedAd(
        [self] {
            if (!self) return;
            // Credits the cell selected when the reward arrives. The buttons are refreshed
            // afterwards because that advertisement may have been the last one needed, which ends
            // the preview.
            if (Slot* s = self->lastSelectedSlot_.get()) s->addUnlockAdReward();
            self->updateUnlockBtns();
            self->endCloseBlock();
        },
        [self] {
            if (!self) return;
            self->updateUnlockBtns();
            self->endCloseBlock();
        },
        "shop_unlock_reward");
}

// The block lifts itself after two seconds if neither advertisement callback has come by then, so
// a lost callback cannot hold it for good.
void Shop::startCloseBlock() {
    closeBlocked_ = true;
    wc::Ref<Shop> self(this);
    wc::Tweens::delayedCall(2.f, [self] {
        if (self) self->endCloseBlock();
    }).setId(kCloseLock);
}

void Shop::endCloseBlock() {
    // Cancels the timeout as well, so a timer left from this block cannot cut a later one short.
    wc::Tweens::kill(kCloseLock);
    closeBlocked_ = false;
}

// --- the roll ---

std::vector<std::string> Shop::rollCandidates() const {
    std::vector<std::string> out;
    const Store* store = activeStore();
    for (const ItemData& item : itemsData_) {
        const Slot* c = item.slot.get();
        if (item.store.get() == store && item.locked && c && store->doItemBelongsCurSubStore(c) && !c->lockedByLevel() &&
            !c->lockedByAds())
            out.push_back(item.itemName);
    }
    return out;
}

namespace {
// Swaps every position with one drawn from the whole list. The upper bound of range must be
// exclusive, since n itself would index past the end; an empty list is left alone.
void shuffle(std::vector<std::string>& v) {
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) std::swap(v[size_t(i)], v[size_t(wc::Random::range(0, n))]);
}
}  // namespace

// Unlocks one random candidate, either at once or through a series of blinks ending in finishRoll.
// Payment is the caller's business. Both ways raise the price counter once, and only after a
// candidate is known to exist.
void Shop::unlockRandomItem(bool withAnim, bool isByRewardAds) {
    // Kept in a member because finishRoll may run much later and needs it to name the source of
    // the unlock.
    isUnlockRandomByRewardAds_ = isByRewardAds;
    DeactivateMoneyUnlockRandomBtnTutor();
    if (!withAnim) {
        std::vector<std::string> items = rollCandidates();
        if (items.empty()) return;
        raiseRandomUnlockIdx();
        Store* store = activeStore();
        bool anySelected = false;
        // Checked before the unlock: this path selects the new skin only when no cell of the store
        // was selected, whereas finishRoll always selects it.
        for (Slot* c : store->slots()) anySelected = anySelected || c->selected();
        ItemData* item = findItem(items[size_t(wc::Random::range(0, int(items.size())))]);
        markUnlocked(*item);
        if (!anySelected && item->slot) onSlotSelected(item->slot.get());
        trackUnlockItem(item->itemName, "random_currency");
        saveChanges();
        if (item->slot) setUnlockEffectAt(item->slot->transform()->position());
        updateUnlockBtns();
        return;
    }
    if (isRandomUnlockItemAnim) return;
    // An animated roll means the player has found the feature, so the tutorial need not appear
    // afterwards.
    ShopTutorial::setCompleted(true);
    std::vector<std::string> items = rollCandidates();
    if (items.empty()) return;
    raiseRandomUnlockIdx();
    // With one candidate there is nothing to blink between. The flag and the clicks blocker are
    // not set yet, hence false for withTurns.
    if (items.size() == 1) {
        finishRoll(items.front(), false);
        return;
    }
    isRandomUnlockItemAnim = true;
    if (clicksBlockerObj_) clicksBlockerObj_->setActive(true);
    shuffle(items);
    // Gives 5 to 7 turns, the upper bound being exclusive. With 5, four blinks come after gaps of
    // 0.1, 0.3, 0.345 and 0.397 seconds, the landing turn 0.456 later and the unlock 0.2 after
    // that, about 1.8 seconds in all.
    const int turns = wc::Random::range(5, 8);
    wc::Ref<Shop> self(this);
    wc::Tweens::delayedCall(0.1f, [self, items, turns] {
        if (self) self->rollTurn(items, 1, turns, 0.3f);
    }).setId(kRoll);
}

// Turn `turn` of `turns`: a blink on the first item's cell, then the next turn a gap later,
// the gap growing by 15% a turn; the last turn lands on the first item.
void Shop::rollTurn(std::vector<std::string> items, int turn, int turns, float gap) {
    VibrationController::Light();
    wc::Ref<Shop> self(this);
    if (turn == turns) {
        // The winner is whatever the previous turn's shuffle left in front; this turn does not
        // blink it but hands it to finishRoll.
        const std::string chosen = items.front();
        wc::Tweens::delayedCall(0.2f, [self, chosen] {
            if (self) self->finishRoll(chosen, true);
        }).setId(kRoll);
        return;
    }
    const std::string blinked = items.front();
    if (ItemData* item = findItem(blinked); item && item->slot) item->slot->blinkSelector();
    shuffle(items);
    // Keeps the same cell from blinking twice in a row. This needs at least two items, which holds
    // because a single candidate never gets this far.
    if (items.front() == blinked) std::swap(items.front(), items.back());
    wc::Tweens::delayedCall(gap, [self, items, turn, turns, gap] {
        if (self) self->rollTurn(items, turn + 1, turns, gap * 1.15f);
    }).setId(kRoll);
}

void Shop::finishRoll(const std::string& itemName, bool withTurns) {
    if (ItemData* item = findItem(itemName)) {
        markUnlocked(*item);
        if (item->slot) onSlotSelected(item->slot.get());
        trackUnlockItem(itemName, isUnlockRandomByRewardAds_ ? "random_ads" : "random_currency");
        saveChanges();
        if (item->slot) setUnlockEffectAt(item->slot->transform()->position());
    }
    // Runs even if the item was not found, so input does not stay blocked. The flag must be
    // cleared before updateUnlockBtns, which hides the roll buttons while it is set.
    if (withTurns) {
        if (clicksBlockerObj_) clicksBlockerObj_->setActive(false);
        isRandomUnlockItemAnim = false;
    }
    updateUnlockBtns();
}

void Shop::SetUnlockEffectAt(const wc::Vec3& position) {
    if (current_) current_->setUnlockEffectAt(position);
}

void Shop::setUnlockEffectAt(const wc::Vec3& position) {
    wc::Audio::play("FSAnimalUnlock", 1);
    wc::ParticleSystem* p = unlockEffect_.get();
    if (!p) return;
    p->gameObject()->setActive(true);
    wc::Transform* t = p->transform();
    // Only x and y follow the cell; the effect keeps its own z and so its depth in the scene.
    t->setPosition({position.x, position.y, t->position().z});
    // Drops particles left from an earlier unlock, so a quick second one starts afresh at the new
    // place.
    p->clear(true);
    p->play(true);
}

// Called by ShopTutorial shortly after its second hint begins. The pointer is hidden again by the
// tap that ends the tutorial or by the start of any unlock in unlockRandomItem.
void Shop::ActivateMoneyUnlockRandomBtnTutor() {
    if (current_ && current_->moneyUnlockRandomBtnTutor_) current_->moneyUnlockRandomBtnTutor_->setActive(true);
}

void Shop::DeactivateMoneyUnlockRandomBtnTutor() {
    if (current_ && current_->moneyUnlockRandomBtnTutor_) current_->moneyUnlockRandomBtnTutor_->setActive(false);
}

}  // namespace game
