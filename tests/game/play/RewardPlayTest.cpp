#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/save/Prefs.h"
#include "engine/ui/Text.h"
#include "game/cycle/GameController.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/SlotController.h"
#include "game/hud/UIManager.h"
#include "game/level/MoneyOnLevel.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/StartScreen.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// Levels played to their end by taps, then the level-complete screen's way out tapped too:
// the reward lands in the coin total and the next level waits on its start screen.
class RewardPlayTest : public PlayDriver {
protected:
    // The way out the screen offers, once it has popped in.
    static wc::GameObject* offeredButton() {
        LevelCompleteScreen2* s = LevelCompleteScreen2::current();
        if (!s) return nullptr;
        wc::GameObject* root = s->gameObject();
        for (const char* name : {"UseBtnFree", "UseBtn", "NextBtn"}) {
            wc::GameObject* b = GameObjectHelper::getChildByName(root, name);
            if (b && b->activeInHierarchy()) return b;
        }
        wc::GameObject* bar = GameObjectHelper::getChildByName(root, "MultiplierBar");
        wc::GameObject* next = bar && bar->activeInHierarchy() ? GameObjectHelper::getChildByName(bar, "NextBtn") : nullptr;
        return next && next->activeInHierarchy() ? next : nullptr;
    }
    static bool waitingOnStartScreen(int level) {
        return GameSettings::curLevel() == level && !GameController::GameStarted && StartScreen::current() &&
               StartScreen::current()->gameObject()->activeInHierarchy();
    }
    static bool bonusWindowOpen() { return BonusWindowController::current() && BonusWindowController::current()->isActive(); }
    // Taps chests while keys last, then the close button once it shows.
    void openChestsAndClose(int level) {
        BonusWindowController* w = BonusWindowController::current();
        step(40);  // its fade-in
        shot("level-" + std::to_string(level) + "-bonus-window");
        for (auto& slot : w->slots()) {
            if (w->leftSlotsToOpen() <= 0) break;
            tap(centreOf(slot->gameObject()));
            step(30);
        }
        shot("level-" + std::to_string(level) + "-chests-open");
        stepUntil([&] { return w->closeBtn() && w->closeBtn()->activeInHierarchy(); }, 8);
        ASSERT_TRUE(w->closeBtn()->activeInHierarchy());
        EXPECT_EQ(GameSettings::NumKeys(), 0) << "each chest took a key";
        tap(centreOf(w->closeBtn()));
        ++bonusWindows;
    }
    int bonusWindows = 0;
    static std::string hudCoins() { return UIManager::current()->moneyTF->text(); }

    // Where a level's coins came from.
    struct Coins {
        int pickups = 0;  // coins lying in the level
        int chests = 0;   // the bonus window's chests
        int reward = 0;   // the level-complete screen
    };
    // Plays the started level to its win, opens the bonus window's chests when it comes, and
    // leaves the level-complete screen through the button it offers.
    Coins winAndCollect(int level) {
        Coins got;
        const int before = GameSettings::NumCoins();
        EXPECT_TRUE(playLevel(150)) << "level " << level << " is won";
        stepUntil([] { return LevelCompleteScreen2::IsActive() || bonusWindowOpen(); }, 8);
        const int won = GameSettings::NumCoins();
        got.pickups = won - before;
        if (bonusWindowOpen()) openChestsAndClose(level);
        got.chests = GameSettings::NumCoins() - won;
        const int beforeScreen = GameSettings::NumCoins();
        stepUntil(LevelCompleteScreen2::IsActive, 8);
        EXPECT_TRUE(LevelCompleteScreen2::IsActive()) << "level " << level;
        stepUntil([] { return offeredButton() != nullptr; }, 8);
        wc::GameObject* out = offeredButton();
        if (!out) {
            ADD_FAILURE() << "no way out of the level-complete screen of level " << level;
            return got;
        }
        step(30);  // its pop-in
        shot("level-" + std::to_string(level) + "-complete");
        tap(centreOf(out));
        step(20);
        shot("level-" + std::to_string(level) + "-coins");
        stepUntil([&] { return waitingOnStartScreen(level + 1); }, 15);
        EXPECT_TRUE(waitingOnStartScreen(level + 1)) << "the start screen of level " << level + 1;
        EXPECT_EQ(wc::Prefs::getInt("LCSCollected_NumDiamonds2", -1), 0) << "nothing left pending";
        got.reward = GameSettings::NumCoins() - beforeScreen;
        return got;
    }
};

TEST_F(RewardPlayTest, LevelsOneAndTwoPayTheirRewardIntoTheCoinTotalAndLeadToTheNextLevel) {
    bootTo(1);
    startLevel();
    animals = {AnimalType::Gorilla};
    const Coins one = winAndCollect(1);
    EXPECT_EQ(one.reward, 100) << "the minimum after level 1";
    EXPECT_EQ(one.pickups, 50) << "the third zone's coin, taken by a gorilla landing beside it";
    EXPECT_EQ(GameSettings::NumKeys(), 2) << "the keys of the first two zones";
    EXPECT_EQ(bonusWindows, 0) << "two keys open no bonus window";
    EXPECT_EQ(wc::Prefs::getInt("NumCoins", 0), 150);
    EXPECT_EQ(hudCoins(), "150");
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 2);

    startLevel();
    const Coins two = winAndCollect(2);
    EXPECT_EQ(bonusWindows, 1) << "the third key opens the bonus window";
    EXPECT_GE(two.chests, 30) << "three chests of 10, 15 or 25";
    EXPECT_LE(two.chests, 75);
    EXPECT_GT(two.reward, 0);
    const int total = 150 + two.pickups + two.chests + two.reward;
    EXPECT_EQ(wc::Prefs::getInt("NumCoins", 0), total);
    EXPECT_EQ(hudCoins(), std::to_string(total));
    EXPECT_EQ(GameSettings::CurOriginalLevelIdx(), 3);
}

}  // namespace
}  // namespace game::test
