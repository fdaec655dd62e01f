/*
 * Runs a window of slots that are opened with keys, a limited number at a time, and a rewarded ad
 * that grants more openings. activate shows the window and picks the top prize, onSlotClick spends
 * a key and opens a slot, and pickMoney flies coins and credits them. While the window is active,
 * buttonRules derives the ad and close buttons from the openings left, the closed slots, the coin
 * flights under way and a pending ad. close marks the window closed, which activate then refuses
 * to reopen, and finally tells GameController.
 */
#include "game/economy/BonusWindowController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/cycle/GameController.h"
#include "game/economy/BonusWindowPrize.h"
#include "game/economy/CoinFlight.h"
#include "game/economy/Shop.h"
#include "game/economy/SlotController.h"
#include "game/hud/ButtonStated.h"
#include "game/hud/UIManager.h"
#include "game/screens/CanvasGroups.h"
#include "game/services/APIManager.h"
#include "game/settings/GameSettings.h"
#include "game/util/ArrayTools.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"

namespace game {

namespace {
// Where a prefix matches several direct children, the last one wins.
wc::GameObject* lastChildByPrefix(const wc::GameObject* go, const char* prefix, const char* notPrefix = nullptr) {
    // A null object skips the loop and gives null, so lookups can be chained without a check.
    wc::GameObject* hit = nullptr;
    for (int i = 0; go && i < go->childCount(); ++i) {
        const std::string& n = go->child(i)->name();
        if (TextTools::startsWith(n, prefix) && !(notPrefix && TextTools::startsWith(n, notPrefix))) hit = go->child(i);
    }
    return hit;
}

void show(wc::GameObject* go, bool on) {
    if (go) go->setActive(on);
}
}  // namespace

void BonusWindowController::onCreate() {
    current_.reset(this);
    canvasGroup_.reset(CanvasGroups::ensure(gameObject()));
    if (wc::GameObject* fx = GameObjectHelper::getChildByName(gameObject(), "UnlockEffect")) {
        unlockEffect_ = fx->getComponent<wc::ParticleSystem>();
        // Stopped and hidden until SetUnlockEffectAt places and plays it.
        if (wc::ParticleSystem* ps = unlockEffect_.get()) ps->stop(true);
        fx->setActive(false);
    }
}

void BonusWindowController::onDestroy() {
    // Coins still in the air are credited: none is lost with the window.
    for (auto& f : flights_) f->settle();
    closeBtnTimer_.kill();
    // Covers the delayed unlock effect, which is targeted at the window.
    wc::Tweens::kill(this);
    // Another window may have registered itself since; its registration must stay.
    if (current_.get() == this) current_.reset();
}

// Also called by activate when that comes before onStart. A part that is not found stays null, and
// the code that uses it checks for that.
void BonusWindowController::findParts() {
    wc::GameObject* go = gameObject();
    closeBtn_ = lastChildByPrefix(go, "CloseBtn");
    // The test is on the start of the name, so "TopPrize" is not taken for "Prize".
    if (wc::GameObject* p = lastChildByPrefix(go, "Prize")) prize_ = p->getComponent<BonusWindowPrize>();
    rewardedAdKeysBtn_ = lastChildByPrefix(go, "RewardedAdKeysBtn");
    rewardedAdKeysStatedBtn_ = rewardedAdKeysBtn_ ? rewardedAdKeysBtn_->getComponent<ButtonStated>() : nullptr;
    topPrizeCont_ = lastChildByPrefix(go, "TopPrize");
    flyMoneyContBase_ = lastChildByPrefix(go, "FlyMoneyCont");
    // Only a template: pickMoney clones it for each flight and shows the clone.
    show(flyMoneyContBase_.get(), false);
}

void BonusWindowController::onStart() {
    findParts();
    show(topPrizeCont_.get(), false);
    show(closeBtn_.get(), false);
    show(rewardedAdKeysBtn_.get(), false);
    wc::Ref<BonusWindowController> self(this);
    if (wc::Button* b = rewardedAdKeysBtn_ ? rewardedAdKeysBtn_->getComponent<wc::Button>() : nullptr)
        b->onClick().addListener([self] {
            if (self) self->onRewardKeysBtnClick();
        });
    if (wc::Button* b = closeBtn_ ? closeBtn_->getComponent<wc::Button>() : nullptr)
        b->onClick().addListener([self] {
            if (self) self->closeClick();
        });
    for (SlotController* s : gameObject()->getComponentsInChildren<SlotController>(true)) {
        slots_.emplace_back(s);
        // Each slot draws on its own, so amounts can repeat; an empty list gives 0.
        const int n = int(diamandsValues.size());
        s->init(n > 0 ? diamandsValues[size_t(wc::Random::range(0, n))] : 0);
    }
    started_ = true;
    // With activateManual set the window hides itself at the end of this method and waits for
    // activate.
    isActive_ = !activateManual;
    leftSlotsToOpen_ = numSlotsToOpen;
    buttonRules();
    gameObject()->setActive(isActive_);
}

void BonusWindowController::activate(bool animate) {
    if (isActive_ || closed_) return;
    isActive_ = true;
    gameObject()->setActive(true);
    if (!started_) findParts();
    std::vector<std::string> candidates = Shop::current() ? Shop::current()->getAllUnlockableItems() : std::vector<std::string>{};
    // Shuffling first and then taking the first item with a picture makes the pick random among
    // those that can be shown. With no such item the name stays empty and the empty prize is
    // shown.
    ArrayTools::RandomSort(candidates);
    topPrizeItem_.clear();
    if (BonusWindowPrize* p = prize_.get())
        for (const std::string& name : candidates)
            if (p->hasPicture(name)) {
                topPrizeItem_ = name;
                break;
            }
    showTopPrize();
    if (animate && canvasGroup_) {
        canvasGroup_->setAlpha(0.001f);
        // The window takes no touches until the fade ends: 0.3 s of delay and 0.22 s of fade, 0.52
        // s in all.
        canvasGroup_->setBlocksRaycasts(false);
        wc::Ref<wc::CanvasGroup> group = canvasGroup_;
        CanvasGroups::fade(canvasGroup_.get(), 1, 0.22f).setDelay(0.3f).onComplete([group] {
            if (group) group->setBlocksRaycasts(true);
        });
    }
}

void BonusWindowController::showTopPrize() {
    wc::GameObject* cont = topPrizeCont_.get();
    if (!cont) return;
    show(cont, true);
    // "PrizesItemsAddonArt" also begins with "PrizesItems" and could win as the last match, so it
    // is excluded.
    wc::GameObject* pictures = lastChildByPrefix(cont, "PrizesItems", "PrizesItemsAddonArt");
    for (int i = 0; pictures && i < pictures->childCount(); ++i)
        pictures->child(i)->setActive(pictures->child(i)->name() == topPrizeItem_);
    show(lastChildByPrefix(cont, "EmptyPrize"), topPrizeItem_.empty());
    show(pictures, !topPrizeItem_.empty());
    if (topPrizeItem_.empty()) show(GameObjectHelper::getChildByName(cont, "PrizesItemsAddonArt"), false);
}

void BonusWindowController::onUpdate() {
    if (isActive_ && !closed_) buttonRules();
}

// Safe to repeat on every update, because the steps below act only on a change of state.
void BonusWindowController::buttonRules() {
    if (slots_.empty() || !isActive_) return;
    int closedSlots = 0;
    for (auto& s : slots_) {
        if (!s) continue;
        // While a slot animates, both buttons keep the state they have.
        if (s->isAnimating()) return;
        if (!s->activated()) ++closedSlots;
    }
    const bool ready = APIManager::IsRewardedAdReady();
    wc::GameObject* keysBtn = rewardedAdKeysBtn_.get();
    if (leftSlotsToOpen_ == 0 && closedSlots > 0 && !waitReward_) {
        // With slots still closed, the close button comes only after closeBtnShowDelay, and a coin
        // flight withdraws it until the coins have landed.
        setCloseBtnActive(numActiveMoneyPickAnims_ == 0);
        // A plain button appears only when an ad is ready; one with a ButtonStated appears anyway
        // and is shown disabled until then.
        if (keysBtn && !keysBtn->activeSelf() && (ready || rewardedAdKeysStatedBtn_)) keysBtn->setActive(true);
    } else {
        show(keysBtn, false);
    }
    if (ButtonStated* b = rewardedAdKeysStatedBtn_.get()) b->setDisabled(!ready);
    // With every slot open nothing is left to spend openings on: the way out shows at once.
    const bool nothingLeft = leftSlotsToOpen_ == 0 || closedSlots == 0;
    // An ad reward refills the openings, so a close button already on show is taken back here.
    if ((!nothingLeft || numActiveMoneyPickAnims_ > 0) && isCloseBtnActive_) {
        setCloseBtnActive(false);
    } else if (nothingLeft && numActiveMoneyPickAnims_ == 0 && !isCloseBtnActive_) {
        // This call hides the button and starts the delay, so the show must follow it; in the
        // reverse order the button would stay hidden until the timer fires.
        setCloseBtnActive(true);
        show(closeBtn_.get(), true);
    }
}

void BonusWindowController::setCloseBtnActive(bool on) {
    // buttonRules can ask for the same state on every update; without this return the delay would
    // start over each time and the button would not appear.
    if (on == isCloseBtnActive_) return;
    closeBtnTimer_.kill();
    show(closeBtn_.get(), false);
    isCloseBtnActive_ = on;
    if (!on) return;
    wc::Ref<wc::GameObject> btn = closeBtn_;
    closeBtnTimer_ = wc::Tweens::delayedCall(closeBtnShowDelay, [btn] {
        if (btn) btn->setActive(true);
    }).setTarget(this).setId("BONWINCLOSEBTN");
}

void BonusWindowController::onSlotClick(SlotController* slot) {
    if (!slot || !isActive_ || closed_ || leftSlotsToOpen_ <= 0 || slot->activated()) return;
    // An opening spends a key; none is spent that is not there.
    if (GameSettings::NumKeys() <= 0) return;
    --leftSlotsToOpen_;
    ++numUsedKeys_;
    // The top prize goes into the slot of the sixth or a later opening, if it was never placed
    // before. With numSlotsToOpen at 3, the sixth is the last opening after one ad reward.
    if (numUsedKeys_ >= 6 && prize_ && !prize_->slot() && !wc::Prefs::hasKey(kFirstPrizeKey)) {
        // Unsaved: the key's own save just below carries it.
        wc::Prefs::setInt(kFirstPrizeKey, 1);
        // Comes before slot->open(), so the prize is assigned by the time the slot opens.
        prize_->initInSlot(slot, topPrizeItem_);
    }
    GameSettings::RemoveKey();
    slot->open();
}

void BonusWindowController::onRewardKeysBtnClick() {
    if (!isActive_ || closed_ || waitReward_) return;
    wc::Ref<BonusWindowController> self(this);
    const bool shown = APIManager::ShowRewardedAd(
        [self] {
            if (self) self->onRewardAdReward();
        },
        [self] {
            if (self) self->onFailRewardAdd();
        },
        kPlacement);
    // While this is set, further clicks are ignored and buttonRules hides the ad button; the
    // reward and the failure callback both clear it.
    if (shown) waitReward_ = true;
}

void BonusWindowController::onRewardAdReward() {
    waitReward_ = false;
    if (closed_) return;
    // Assigned, not added, as the ad is offered only when no openings are left. It matches the
    // three keys added below, one for each opening.
    leftSlotsToOpen_ = 3;
    // Once the first prize has been placed, an ad reward puts this window's prize into a random
    // closed slot, unless it already has one.
    if (wc::Prefs::hasKey(kFirstPrizeKey) && prize_ && !prize_->slot()) {
        std::vector<SlotController*> closedSlots;
        for (auto& s : slots_)
            if (s && !s->activated()) closedSlots.push_back(s.get());
        if (!closedSlots.empty()) prize_->initInSlot(closedSlots[size_t(wc::Random::range(0, int(closedSlots.size())))], topPrizeItem_);
    }
    GameSettings::AddKeys(3);
}

void BonusWindowController::onFailRewardAdd() { waitReward_ = false; }

void BonusWindowController::SetUnlockEffectAt(const wc::Vec3& position, float delay) {
    BonusWindowController* w = current_.get();
    if (!w || !w->unlockEffect_) return;
    if (delay > 0) {
        // The delayed call comes back with delay 0 and looks the window up again instead of
        // keeping a pointer to it.
        wc::Tweens::delayedCall(delay, [position] { SetUnlockEffectAt(position, 0); }).setTarget(w);
        return;
    }
    wc::ParticleSystem* ps = w->unlockEffect_.get();
    wc::GameObject* fx = ps->gameObject();
    fx->setActive(true);
    const wc::Vec3 own = fx->transform()->position();
    // Only x and y follow the target; the effect keeps its own depth.
    fx->transform()->setPosition(wc::Vec3(position.x, position.y, own.z));
    ps->clear(true);
    ps->play(true);
}

void BonusWindowController::pickMoney(int moneyValue, std::function<void()> endCallback, const wc::Vec3* flyStartPos) {
    wc::GameObject* base = flyMoneyContBase_.get();
    // Without the template the whole sum is credited at once and endCallback runs before this
    // method returns, so a caller must be ready for both timings.
    if (!base) {
        GameSettings::AddCoins(moneyValue);
        if (endCallback) endCallback();
        return;
    }
    // Lowered again in the flight's end callback; while it is above 0 buttonRules withholds the
    // close button.
    ++numActiveMoneyPickAnims_;
    wc::GameObject* clone = wc::instantiate(*base, base->parent() ? base->parent()->transform() : nullptr);
    clone->setSiblingIndex(base->siblingIndex());
    clone->setActive(true);
    std::vector<wc::GameObject*> pictures;
    std::vector<wc::Vec3> scales;
    for (int i = 0; i < clone->childCount(); ++i) {
        pictures.push_back(clone->child(i));
        scales.push_back(clone->child(i)->transform()->localScale());
    }
    // Below 100 five pictures fly; fewer pictures carry the rest on the last one.
    const int n = int(pictures.size());
    // With 8 pictures, 80 coins fly as min(5, 8) = 5 pictures and 250 coins as all 8; with 3
    // pictures, both sums use 3.
    const int k = std::min(moneyValue < 100 ? 5 : n, n);
    const wc::Vec3 from = flyStartPos ? *flyStartPos : clone->transform()->position();
    UIManager* ui = UIManager::current();
    // Without a HUD the pictures head for the origin; the shares credited do not depend on the
    // target.
    const wc::Vec3 to = ui ? ui->getMoneyTfPos() : wc::Vec3(0);
    CoinFlight::Style style;
    // The two durations come to 0.44 and 0.605.
    style.durationMin = 0.8f * 0.55f;
    style.durationMax = 1.1f * 0.55f;
    style.startJitter = 5;
    style.scaleUpEase = wc::Ease::OutCubic;
    style.pathEase = wc::Ease::Linear;
    style.sounds = false;
    wc::Ref<BonusWindowController> self(this);
    wc::Ref<wc::GameObject> cloneRef(clone);
    // A template without pictures gives k = 0; the full sum then travels as one share, and split
    // is not asked to divide by none.
    std::vector<int> shares = k > 0 ? CoinFlight::split(moneyValue, k) : std::vector<int>{moneyValue};
    flights_.push_back(CoinFlight::fly(pictures, scales, shares, from, to, style, this,
                                       [](int share) { GameSettings::AddCoins(share); },
                                       [self, cloneRef, endCallback] {
                                           // Only the counter needs the window; the clone is
                                           // destroyed and endCallback runs even when the window
                                           // is gone.
                                           if (self) --self->numActiveMoneyPickAnims_;
                                           if (cloneRef) wc::Engine::destroy(cloneRef.get());
                                           if (endCallback) endCallback();
                                       }));
}

void BonusWindowController::closeClick() { close(true); }

void BonusWindowController::close(bool animate) {
    if (!isActive_ || closed_) return;
    // Both flags change before the fade begins, so a second click during it returns above and
    // onUpdate no longer touches the buttons.
    isActive_ = false;
    closed_ = true;
    closeBtnTimer_.kill();
    if (!animate || !canvasGroup_) {
        onCloseAnimEnd();
        return;
    }
    canvasGroup_->setBlocksRaycasts(false);
    wc::Ref<BonusWindowController> self(this);
    CanvasGroups::fade(canvasGroup_.get(), 0, 0.15f).setDelay(0.15f).onComplete([self] {
        if (self) self->onCloseAnimEnd();
    });
}

void BonusWindowController::onCloseAnimEnd() {
    gameObject()->setActive(false);
    if (canvasGroup_) canvasGroup_->setBlocksRaycasts(true);
    // Reached by both the animated and the immediate close, after the window has been hidden.
    if (GameController* gc = GameController::current()) gc->onBonusWindowClose();
}

}  // namespace game
