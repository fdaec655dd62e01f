/*
 * Leads from the opening of the screen to the controller's onFSClose. onOpened fixes the item and
 * its percentages, a delayed initProgressItem plays the fill, and onProgressAnimEnd chooses
 * between the item offer, the multiplier bar and the next button, with or without the multiplier
 * button. The exit taken then goes through leave, in many cases after a coin flight from
 * flyPending. The static pending count links these steps: it must hold the full amount before a
 * flight starts, because payCollected takes each share out of it. Once leaving_ is set, later taps
 * and advertisement results are ignored.
 */
#include "game/screens/LevelCompleteScreen2.h"

#include <charconv>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cycle/GameController.h"
#include "game/economy/CoinFlight.h"
#include "game/economy/Shop.h"
#include "game/hud/ButtonStated.h"
#include "game/hud/UIManager.h"
#include "game/screens/ItemProgress.h"
#include "game/screens/MultiplierProgressBar.h"
#include "game/screens/ResultPops.h"
#include "game/screens/WinFSItem.h"
#include "game/services/APIManager.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"

namespace game {
namespace {
const char* const kDiamondsKey = "LCSCollected_NumDiamonds2";
const char* const kFactorTimerId = "FS_MULTPLIER_CHANGE_TIMER";

void setActive(const wc::Ref<wc::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

// Halves go to the even integer.
int roundHalfEven(float v) { return int(std::nearbyint(v)); }
}  // namespace

// --- the pending diamonds ---

int LevelCompleteScreen2::collectedDiamonds() {
    // The preference is read on first use, and -1 marks that this has not happened yet. A negative
    // stored number counts as 0, so a loaded value cannot be mistaken for the marker.
    if (collectedDiamonds_ < 0) collectedDiamonds_ = std::max(0, wc::Prefs::getInt(kDiamondsKey, 0));
    return collectedDiamonds_;
}

void LevelCompleteScreen2::setCollectedDiamonds(int num) {
    collectedDiamonds_ = num;
    wc::Prefs::setInt(kDiamondsKey, num);
    wc::Prefs::save();
}

void LevelCompleteScreen2::addColectedDiamonds(int num) { setCollectedDiamonds(collectedDiamonds() + num); }

// With 100 pending, a share of 30 leaves 70 pending and adds 30 coins. The subtraction is held at
// 0, which keeps the count clear of the -1 marker.
void LevelCompleteScreen2::payCollected(int num) {
    // The pending count is written unsaved, then the coins' own save carries both.
    collectedDiamonds_ = std::max(0, collectedDiamonds() - num);
    wc::Prefs::setInt(kDiamondsKey, collectedDiamonds_);
    GameSettings::AddCoins(num);
}

// Unusable entries are dropped one by one and the rest keep their order: "5, x,-1, 2" gives 5 and
// 2.
std::vector<float> LevelCompleteScreen2::parseMultipliers(const std::string& text) {
    std::vector<float> out;
    if (text.empty()) return out;
    for (std::string part : TextTools::split(text, ',')) {
        const size_t a = part.find_first_not_of(" \t\r\n");
        const size_t b = part.find_last_not_of(" \t\r\n");
        // A blank entry has to be skipped before substr, which would throw on npos.
        if (a == std::string::npos) continue;
        part = part.substr(a, b - a + 1);
        float v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole entry must be consumed, so "2x" is rejected although from_chars reads the 2.
        // from_chars also accepts "inf" and "nan", hence the finiteness test.
        if (ec != std::errc() || end != part.data() + part.size() || !std::isfinite(v) || v < 0) continue;
        out.push_back(v);
    }
    return out;
}

// --- creation ---

void LevelCompleteScreen2::onCreate() {
    registerWindow();
    wc::GameObject* root = gameObject();
    if (wc::GameObject* bar = GameObjectHelper::getChildByName(root, "MultiplierBar")) {
        multiplierMoneyBar_ = bar->getComponent<MultiplierProgressBar>();
        bar->setActive(false);
        wc::Ref<LevelCompleteScreen2> self(this);
        if (MultiplierProgressBar* b = multiplierMoneyBar_.get())
            b->completeHandler = [self](int money) {
                if (self) self->onMultiplierBarComplete(money);
            };
    }
    for (int i = 0; i < root->childCount(); ++i) {
        wc::GameObject* c = root->child(i);
        const std::string& n = c->name();
        // "UseBtnFree" must be tested before "UseBtn", which is a prefix of it; the other way
        // round, the free button would be stored as useBtn_.
        if (TextTools::startsWith(n, "ItemProgress")) itemProgress_ = c->getComponent<ItemProgress>();
        else if (TextTools::startsWith(n, "UseBtnFree")) useBtnFree_ = c;
        else if (TextTools::startsWith(n, "UseBtn")) useBtn_ = c;
        else if (TextTools::startsWith(n, "NextBtn")) nextBtn_ = c;
        else if (TextTools::startsWith(n, "DiamondsFS")) diamondsObj_ = c;
        else if (TextTools::startsWith(n, "OnCompleteObject")) onCompleteObject_ = c;
        else if (TextTools::startsWith(n, "LoseItBtn")) loseItBtn_ = c;
        else if (TextTools::startsWith(n, "UseItemEffects")) {
            useItemEffects_.emplace_back(c);
            c->setActive(false);
        }
    }
    moneyMultipliersList_ = parseMultipliers(moneyMultipliers);
    setActive(onCompleteObject_, false);
    for (int i = 0; diamondsObj_ && i < diamondsObj_->childCount(); ++i)
        if (TextTools::startsWith(diamondsObj_->child(i)->name(), "FSDiamondsTF"))
            diamondsTF_ = diamondsObj_->child(i)->getComponent<wc::Text>();
    // A missing object, or one without a Button, is skipped, so a layout may leave a button out.
    // The listener tests its reference to the screen before it calls the handler.
    auto wire = [this](const wc::Ref<wc::GameObject>& go, void (LevelCompleteScreen2::*handler)()) {
        wc::Button* b = go ? go->getComponent<wc::Button>() : nullptr;
        if (!b) return;
        wc::Ref<LevelCompleteScreen2> self(this);
        b->onClick().addListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    wire(nextBtn_, &LevelCompleteScreen2::onNextBtnClick);
    wire(loseItBtn_, &LevelCompleteScreen2::onNextBtnClick);
    wire(useBtn_, &LevelCompleteScreen2::onUseBtnClick);
    wire(useBtnFree_, &LevelCompleteScreen2::onUseBtnFreeClick);
    useBtnStated_ = useBtn_ ? useBtn_->getComponent<ButtonStated>() : nullptr;
    // These stay hidden until initProgressItem or onProgressAnimEnd decides which of them to show.
    for (auto* go : {&nextBtn_, &loseItBtn_, &useBtn_, &useBtnFree_}) setActive(*go, false);
    moneyMultiplierBtn_ = GameObjectHelper::getChildByName(root, "MoneyMultiplierBtn");
    if (wc::GameObject* m = moneyMultiplierBtn_.get()) {
        moneyMultiplierStatedBtn_ = m->getComponent<ButtonStated>();
        m->setActive(false);
        wire(moneyMultiplierBtn_, &LevelCompleteScreen2::onMoneyMultiplierBtnClick);
    }
    flyMoneyCont_ = GameObjectHelper::getChildByName(root, "FlyMoneyCont");
    if (wc::GameObject* f = flyMoneyCont_.get()) {
        f->setActive(false);
        // The scales are stored in child order because flyPending lists the pictures in that same
        // order and passes both lists to the flight.
        for (int i = 0; i < f->childCount(); ++i) initFlyObjectScales_.push_back(f->child(i)->transform()->localScale());
    }
    for (wc::Button* b : root->getComponentsInChildren<wc::Button>(true)) allBtns_.emplace_back(b);
}

void LevelCompleteScreen2::onDestroy() {
    // A flight cut short credits what has not arrived.
    if (flight_) flight_->settle();
    // The timer and the delayed calls capture a plain this, so they must not outlive the screen.
    factorTimer_.kill();
    wc::Tweens::kill(this);
}

bool LevelCompleteScreen2::useMoneyMultiplierBtn() const {
    return !moneyMultipliersList_.empty() && moneyMultiplierBtn_;
}

// An advertisement is never offered for nothing.
bool LevelCompleteScreen2::barDue() const {
    // The comparison is strict: with a startLevel of 3 the bar first appears at level 4.
    const MultiplierProgressBar* bar = multiplierMoneyBar_.get();
    return bar && bar->startLevel < GameSettings::curLevel() && collectedDiamonds() > 0;
}

bool LevelCompleteScreen2::multiplierBtnDue() const {
    // A screen that has the bar does not offer the button, even on levels where the bar is not due
    // yet.
    return !multiplierMoneyBar_ && useMoneyMultiplierBtn() && collectedDiamonds() > 0;
}

// --- opening ---

void LevelCompleteScreen2::onOpened() {
    wc::Tweens::delayedCall(0.2f, [] { VibrationController::Light(); }).setTarget(this);
    // On the first two levels the pending amount is raised to at least 100: 40 becomes 100, while
    // 120 stays.
    if (GameSettings::curLevel() <= 2 && collectedDiamonds() < 100) setCollectedDiamonds(100);
    const std::optional<CurrentLockedLevelData> data = Shop::GetCurrentLockedLevelData();
    curItem_ = data ? data->itemName : "";
    if (data) {
        // Rounding down keeps an unfinished item unfinished: 99.6 percent becomes 99, below the
        // 100 that counts as complete.
        initPerc_ = int(std::floor(data->prevPerc));
        currentPerc_ = int(std::floor(data->perc));
    }
    isCompleteItem_ = currentPerc_ >= 100;
    ItemProgress* progress = itemProgress_.get();
    if (!curItem_.empty() && progress) progress->preInit(curItem_, float(initPerc_));
    const float was = float(initPerc_), cur = float(currentPerc_);
    wc::Tweens::delayedCall(0.4f, [this, was, cur] { initProgressItem(was, cur); }).setTarget(this);
    if (curItem_.empty() && progress) progress->gameObject()->setActive(false);
    // preInit has to run before this test, since it selects the active picture. Without a picture
    // there is nothing to offer, so even 100 percent is not treated as a completed item.
    if (!progress || !progress->activeItem()) isCompleteItem_ = false;
    // The text is set before the payment below, which brings the pending count down to 0.
    setDiamondsText(collectedDiamonds());
    // With no multiplier to wait for, or with an item to offer instead, the diamonds are paid
    // right away. barDue and multiplierBtnDue then see nothing pending and stay false.
    if (!useMoneyMultiplierBtn() || isCompleteItem_) payCollected(collectedDiamonds());
}

void LevelCompleteScreen2::setDiamondsText(int value) {
    if (wc::Text* tf = diamondsTF_.get()) tf->setText("+" + std::to_string(value));
}

void LevelCompleteScreen2::initProgressItem(float wasPerc, float curPerc) {
    wasPerc_ = wasPerc;
    curPerc_ = curPerc;
    ItemProgress* progress = itemProgress_.get();
    // With an item the choice of buttons waits for the end of the fill, in onProgressAnimEnd.
    // Without one it is made here.
    if (!curItem_.empty() && progress) {
        wc::Ref<LevelCompleteScreen2> self(this);
        progress->init(curItem_, wasPerc, curPerc, [self] {
            if (self) self->onProgressAnimEnd();
        });
        return;
    }
    if (barDue()) {
        multiplierMoneyBar_->init(collectedDiamonds());
        ResultPops::show(multiplierMoneyBar_->gameObject(), 0, this);
    } else if (multiplierBtnDue()) {
        startMultiplierOffer();
        ResultPops::show(nextBtn_.get(), nextBtnShowDelay, this);
    } else {
        setActive(nextBtn_, true);
        if (progress) progress->gameObject()->setActive(false);
    }
}

void LevelCompleteScreen2::onProgressAnimEnd() {
    if (leaving_) return;
    ItemProgress* progress = itemProgress_.get();
    if (curPerc_ >= 100 && progress && progress->activeItem()) {
        setActive(onCompleteObject_, true);
        setActive(diamondsObj_, false);
        wc::Audio::play("FSGotPrice");
        const AnimalDescription* d = curItem_ == "Money" ? nullptr : GameSettings::GetAnimalDescByAnimalID(curItem_);
        // An animal without a description, or with no rewards required, gets the free button.
        // Everything else, "Money" included, gets the advertisement button together with the one
        // that declines.
        if (curItem_ != "Money" && (!d || d->numRewards <= 0)) {
            ResultPops::show(useBtnFree_.get(), 0, this);
        } else {
            ResultPops::show(useBtn_.get(), 0, this);
            ResultPops::show(loseItBtn_.get(), 0, this);
        }
        return;
    }
    // The next button stays hidden while the bar is up; the way on is then
    // onMultiplierBarComplete.
    if (barDue()) {
        multiplierMoneyBar_->init(collectedDiamonds());
        ResultPops::show(multiplierMoneyBar_->gameObject(), 0, this);
        return;
    }
    if (multiplierBtnDue()) startMultiplierOffer();
    ResultPops::show(nextBtn_.get(), nextBtnShowDelay, this);
}

void LevelCompleteScreen2::startMultiplierOffer() {
    setNextMoneyMultiplierBtn(0.3f);
    ResultPops::show(moneyMultiplierBtn_.get(), 0, this);
}

void LevelCompleteScreen2::setNextMoneyMultiplierBtn(float addonDelay) {
    const int n = int(moneyMultipliersList_.size());
    if (n == 0) return;
    // The index walks back and forth over the list. It starts at -1 with sign 1, so factors
    // 5,4,2,1 appear as 5, 4, 2, 1, 2, 4, 5 and so on. The clamp matters for a list of one factor,
    // where each step would leave the range.
    curMoneyMultiplierBtnMultIdx_ += curMoneyMultiplierChangeSign_;
    curMoneyMultiplierBtnMultIdx_ = std::clamp(curMoneyMultiplierBtnMultIdx_, 0, n - 1);
    if ((curMoneyMultiplierChangeSign_ > 0 && curMoneyMultiplierBtnMultIdx_ == n - 1) ||
        (curMoneyMultiplierChangeSign_ < 0 && curMoneyMultiplierBtnMultIdx_ == 0))
        curMoneyMultiplierChangeSign_ = -curMoneyMultiplierChangeSign_;
    curMoneyMultiplier_ = moneyMultipliersList_[size_t(curMoneyMultiplierBtnMultIdx_)];
    // multiplyMoney uses the same product and rounding, so the amount credited equals the label.
    // Halves go to even: 25 at factor 2.5 is 62.5 and shows +62.
    const std::string label = "+" + std::to_string(roundHalfEven(float(collectedDiamonds()) * curMoneyMultiplier_));
    if (ButtonStated* b = moneyMultiplierStatedBtn_.get()) b->setStatesTFText(label);
    else if (wc::Text* t = GameObjectHelper::getChildComponentByName<wc::Text>(moneyMultiplierBtn_.get(), "Text"))
        t->setText(label);
    // Each call schedules the next one. Dropping the previous timer first keeps a single chain
    // running.
    factorTimer_.kill();
    factorTimer_ = wc::Tweens::delayedCall(moneyMultipliersChangeDelay + addonDelay, [this] { setNextMoneyMultiplierBtn(0); })
                       .setTarget(this)
                       .setId(kFactorTimerId);
}

void LevelCompleteScreen2::onUpdate() {
    // Readiness is polled every frame, so both advertisement buttons follow it while the screen is
    // open.
    const bool noAd = !APIManager::IsRewardedAdReady();
    if (ButtonStated* b = moneyMultiplierStatedBtn_.get()) b->setDisabled(noAd);
    if (ButtonStated* b = useBtnStated_.get()) b->setDisabled(noAd);
}

// --- taps and ends ---

void LevelCompleteScreen2::turnOffAllClicksBtns() {
    for (auto& b : allBtns_)
        if (b) b->setEnabled(false);
}

void LevelCompleteScreen2::onNextBtnClick() {
    // Also reached from the decline button. The block holds while an advertisement for the item is
    // being requested, so a tap cannot leave the screen in the middle of it.
    if (nextBtnBlocked_ || leaving_) return;
    leaving_ = true;
    turnOffAllClicksBtns();
    ResultPops::hide(nextBtn_.get(), 0, this);
    VibrationController::Medium();
    // This is the case in which onOpened held the diamonds back. They now fly in at face value,
    // and the end of the flight leaves the screen, so leave must not be called here as well.
    if (useMoneyMultiplierBtn() && !isCompleteItem_ && collectedDiamonds() > 0) {
        factorTimer_.kill();
        ResultPops::hide(moneyMultiplierBtn_.get(), 0, this);
        flyPending(collectedDiamonds(), nullptr);
        return;
    }
    // Whatever is still pending goes in now: nothing is left behind by the way out.
    if (collectedDiamonds() > 0) payCollected(collectedDiamonds());
    leave();
}

void LevelCompleteScreen2::onMoneyMultiplierBtnClick() {
    if (leaving_) return;
    ResultPops::hide(moneyMultiplierBtn_.get(), 0, this);
    // Paused and not killed: the factor on offer stays fixed during the advertisement, and
    // onRewardedAdFail can resume the rotation.
    factorTimer_.pause();
    lastRewardClickBtn_ = moneyMultiplierBtn_;
    showRewardedAd("x2_diamonds_rew");
}

void LevelCompleteScreen2::onUseBtnClick() {
    if (leaving_ || useClicked_ || itemUsed_) return;
    useClicked_ = true;
    ResultPops::hide(useBtnObj(), 0, this);
    if (APIManager::IsRewardedAdReady()) {
        // onRewardedAdReward checks for the multiplier button first, so a leftover from an earlier
        // tap would multiply the money instead of granting the item.
        lastRewardClickBtn_.reset();
        nextBtnBlocked_ = true;
        // The block ends after two seconds or as soon as the advertisement reports back, whichever
        // comes first.
        wc::Tweens::delayedCall(2.f, [this] { nextBtnBlocked_ = false; }).setTarget(this);
        showRewardedAd("use_item_rew");
        return;
    }
    // When no advertisement is ready the item is granted without one.
    useItem(false);
    turnOffAllClicksBtns();
}

void LevelCompleteScreen2::onUseBtnFreeClick() {
    if (leaving_ || useClicked_ || itemUsed_) return;
    useClicked_ = true;
    ResultPops::hide(useBtnFree_.get(), 0, this);
    useItem(false);
    turnOffAllClicksBtns();
}

wc::GameObject* LevelCompleteScreen2::useBtnObj() const { return useBtn_.get(); }

void LevelCompleteScreen2::onMultiplierBarComplete(int money) {
    if (leaving_) return;
    leaving_ = true;
    turnOffAllClicksBtns();
    // The bar's result replaces the shown amount, and flyPending makes it the pending amount too.
    setDiamondsText(money);
    flyPending(money, nullptr);
}

void LevelCompleteScreen2::multiplyMoney() {
    if (leaving_) return;
    leaving_ = true;
    ResultPops::hide(nextBtn_.get(), 0, this);
    turnOffAllClicksBtns();
    const int value = roundHalfEven(float(collectedDiamonds()) * curMoneyMultiplier_);
    setDiamondsText(value);
    flyPending(value, nullptr);
}

void LevelCompleteScreen2::useItem(bool isByRewardAd) {
    if (itemUsed_ || leaving_) return;
    // Both flags go up before anything is granted, so a second tap or a late reward cannot unlock
    // the item twice.
    itemUsed_ = true;
    leaving_ = true;
    WinFSItem* active = itemProgress_ ? itemProgress_->activeItem() : nullptr;
    // The picture's object name doubles as the shop's item name; curItem_ stands in when no
    // picture is active.
    const std::string name = active ? active->gameObject()->name() : curItem_;
    const bool money = name == "Money";
    if (Shop* shop = Shop::current(); shop && !money) {
        wc::Audio::play("FSAnimalUnlock");
        if (curItemUnlocked_) {
            shop->setItemInUse(name);
        } else {
            curItemUnlocked_ = true;
            shop->unlockItem(name, true, isByRewardAd ? "specific_achievement_ads" : "specific_achievement", true);
        }
    }
    VibrationController::Medium();
    if (onCompleteObject_)
        for (auto& fx : useItemEffects_) {
            if (!fx) continue;
            fx->setActive(true);
            for (int i = 0; i < fx->childCount(); ++i)
                if (TextTools::startsWith(fx->child(i)->name(), "ActivateEffect"))
                    if (wc::ParticleSystem* ps = fx->child(i)->getComponent<wc::ParticleSystem>()) {
                        // Stopping and clearing first makes the effect play from an empty state
                        // even if it was already running.
                        ps->stop(true);
                        ps->clear(true);
                        ps->play(true);
                    }
        }
    if (wc::GameObject* lose = loseItBtn_.get()) {
        wc::Tweens::complete(lose->transform(), false);
        lose->setActive(false);
    }
    if (wc::GameObject* next = nextBtn_.get()) {
        next->setActive(false);
        next->transform()->setPosition(wc::Vec3(8888888.f, 0, 0));
    }
    turnOffAllClicksBtns();
    if (!money) {
        // A skin has no coins to fly, so a plain delay leaves the activation effects two seconds
        // on screen.
        wc::Tweens::delayedCall(2.f, [this] { leave(); }).setTarget(this);
        return;
    }
    const GameSettings* cfg = GameSettings::config();
    // The drawn amount is rounded down, so 7.9 gives 7; without a configuration it is 0.
    const int value = cfg ? int(std::floor(cfg->fsMoneyItemDiamonds.getRandValue())) : 0;
    wc::Vec3 from = itemProgress_ ? itemProgress_->transform()->position() : wc::Vec3(0);
    // The prize is saved as pending before it flies, and the flight then carries everything
    // pending, not just the prize.
    addColectedDiamonds(value);
    flyPending(collectedDiamonds(), &from);
}

// The value stays pending until each picture brings its share in.
void LevelCompleteScreen2::flyPending(int value, const wc::Vec3* from) {
    // The amount is saved before any picture moves: 100 pending at factor 5 becomes 500, and each
    // arriving share is taken from those 500.
    if (collectedDiamonds() != value) setCollectedDiamonds(value);
    std::vector<wc::GameObject*> pictures;
    wc::GameObject* cont = flyMoneyCont_.get();
    if (cont) {
        cont->setActive(true);
        for (int i = 0; i < cont->childCount(); ++i) pictures.push_back(cont->child(i));
    }
    const wc::Vec3 start = from ? *from : (diamondsObj_ ? diamondsObj_->transform()->position() : wc::Vec3(0));
    UIManager* ui = UIManager::current();
    const wc::Vec3 target = ui ? ui->getMoneyTfPos() : wc::Vec3(0);
    // At least one share is made even without pictures, which also keeps the split count above
    // zero.
    const int n = std::max(1, int(pictures.size()));
    wc::Ref<LevelCompleteScreen2> self(this);
    // The flight is kept in flight_ so that onDestroy can settle it. Shares go through a static
    // function and need no screen, while the final step checks that the screen still exists.
    flight_ = CoinFlight::fly(pictures, initFlyObjectScales_, CoinFlight::split(value, n), start, target, {}, this,
                              [](int share) { payCollected(share); },
                              [self] {
                                  if (self) self->leave();
                              });
}

void LevelCompleteScreen2::leave() {
    leaving_ = true;
    factorTimer_.kill();
    if (GameController* gc = GameController::current()) gc->onFSClose();
}

// --- rewarded advertisements ---

void LevelCompleteScreen2::showRewardedAd(const std::string& placement) {
    const std::string p = placement.empty() ? "get_shop_entry" : placement;
    // The callbacks look up the current screen when they run and capture nothing, so a result that
    // arrives after the screen has closed does not reach a destroyed object.
    auto success = [] {
        if (LevelCompleteScreen2* s = current()) s->onRewardedAdReward();
    };
    auto fail = [] {
        if (LevelCompleteScreen2* s = current()) s->onRewardedAdFail();
    };
    // A refused request runs the failure path at once, which brings the tapped button back.
    if (!APIManager::ShowRewardedAd(success, fail, p)) onRewardedAdFail();
}

void LevelCompleteScreen2::onRewardedAdReward() {
    // Unblocked before the early return, so the flag is cleared on every result.
    nextBtnBlocked_ = false;
    if (leaving_) return;
    // The last tapped button tells which reward was earned; the item offer had cleared it and is
    // recognised by useClicked_.
    if (lastRewardClickBtn_ && lastRewardClickBtn_ == moneyMultiplierBtn_) multiplyMoney();
    else if (useClicked_) useItem(true);
}

void LevelCompleteScreen2::onRewardedAdFail() {
    nextBtnBlocked_ = false;
    if (leaving_) return;
    if (lastRewardClickBtn_ && lastRewardClickBtn_ == moneyMultiplierBtn_) {
        // The hiding animation from the tap may still be running; it is finished first so that it
        // does not work against the one that shows the button again.
        if (wc::GameObject* m = moneyMultiplierBtn_.get()) wc::Tweens::complete(m->transform());
        ResultPops::show(moneyMultiplierBtn_.get(), 0, this);
        factorTimer_.play();
        return;
    }
    if (wc::GameObject* u = useBtnObj()) wc::Tweens::complete(u->transform());
    ResultPops::show(useBtnObj(), 0, this);
    // Clearing this lets the button be tapped again; onUseBtnClick returns early while it is set.
    useClicked_ = false;
}

}  // namespace game
