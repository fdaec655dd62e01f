/*
 * Shows a two-step shop hint once, making sure the player can afford the coin roll it points at.
 * onCreate finds both hints and starts a routine, which checks the level, tops up the coins, marks
 * the tutorial completed and shows the first hint. From then on onUpdate carries the state: a tap
 * closes the first hint, the opened shop brings the second, and another tap ends it.
 * OnLevelComplete works apart from this flow and reaches the live instance through current_.
 */
#include "game/economy/ShopTutorial.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/economy/Shop.h"
#include "game/hud/UIManager.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/StartScreen.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
const char* const kKey = "ShopTutor_Completed";
}

void ShopTutorial::resetStatics() {
    current_.reset();
    completed_ = -1;
}

// The pref is read once and cached; -1 means not read yet, the state that resetStatics restores.
bool ShopTutorial::Completed() {
    if (completed_ == -1) completed_ = wc::Prefs::getInt(kKey, 0);
    return completed_ == 1;
}

void ShopTutorial::setCompleted(bool on) {
    completed_ = on ? 1 : 0;
    wc::Prefs::setInt(kKey, completed_);
}

void ShopTutorial::onCreate() {
    current_.reset(this);
    if (Completed()) {
        wc::Engine::destroy(gameObject());
        return;
    }
    tutorPart1_.reset(GameObjectHelper::getChildByName(gameObject(), "TutorPart1"));
    tutorPart2_.reset(GameObjectHelper::getChildByName(gameObject(), "TutorPart2"));
    show(tutorPart1_, false);
    show(tutorPart2_, false);
    startRoutine(startAfterFirstFrame());
}

void ShopTutorial::onDestroy() {
    // Another instance may have taken current_ since, so only an entry pointing at this one is
    // cleared.
    if (current_.get() == this) current_.reset();
}

wc::Routine ShopTutorial::startAfterFirstFrame() {
    co_await wc::wait::endOfFrame();
    if (GameSettings::curLevel() != activateLevel || !Shop::current() || !UIManager::current() || !StartScreen::current())
        co_return;
    const int price = Shop::GetUnlockByMoneyPriceByAnimalType(shopAnimalType);
    // Coins are raised, not lowered: at a price of 500, a balance of 300 becomes 500 and 700 stays
    // as it is.
    if (GameSettings::NumCoins() < price) {
        GameSettings::setNumCoins(price);
        wc::Prefs::save();
    }
    // Written before the hints show, so leaving during the tutorial never brings it back.
    setCompleted(true);
    isTutorActive_ = isTutotPart1_ = true;
    Shop::ForceLastOpenedStoreByAnimalType(shopAnimalType, subStoreIdx);
    show(tutorPart1_, true);
}

void ShopTutorial::onUpdate() {
    if (!isTutorActive_) return;
    // Both tap branches return at once, so one press cannot close a hint and also advance the next
    // step.
    if (isTutotPart1_ && wc::Input::pointerDown()) {
        show(tutorPart1_, false);
        isTutotPart1_ = false;
        return;
    }
    if (isTutotPart2_ && wc::Input::pointerDown()) {
        isTutorActive_ = isTutotPart2_ = false;
        if (tutorPart2_) wc::Engine::destroy(tutorPart2_.get());
        Shop::DeactivateMoneyUnlockRandomBtnTutor();
        return;
    }
    // Reached with no hint showing; the second step waits here, frame after frame, until the shop
    // is open.
    if (isTutotPart1_ || isTutotPart2_ || !Shop::IsActive()) return;
    isTutotPart2_ = true;
    wc::Tweens::delayedCall(0.35f, [] { Shop::ActivateMoneyUnlockRandomBtnTutor(); });
    if (wc::GameObject* hint = tutorPart2_.get()) {
        hint->setActive(true);
        wc::CanvasGroup* g = hint->getComponent<wc::CanvasGroup>();
        if (!g) g = hint->addComponent<wc::CanvasGroup>();
        g->setAlpha(0);
        wc::UITweens::fade(g, 1, 0.25f).setEase(wc::Ease::Linear);
    }
}

void ShopTutorial::OnLevelComplete() {
    if (ShopTutorial* t = current()) t->onLevelComplete();
}

void ShopTutorial::onLevelComplete() {
    if (Completed() || GameSettings::curLevel() + 1 != activateLevel) return;
    const int price = Shop::GetUnlockByMoneyPriceByAnimalType(shopAnimalType);
    const int have = GameSettings::NumCoins() + LevelCompleteScreen2::collectedDiamonds();
    // At a price of 500, with 300 coins held and 120 collected, have is 420 and the reward grows
    // by 80.
    if (have < price) LevelCompleteScreen2::addColectedDiamonds(price - have);
}

}  // namespace game
