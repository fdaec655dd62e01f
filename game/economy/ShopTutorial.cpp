#include "game/economy/ShopTutorial.h"

#include "engine/save/Prefs.h"
#include "game/settings/GameSettings.h"
#include "game/economy/Shop.h"
#include "game/screens/LevelCompleteScreen2.h"

namespace game {

namespace {
const char* const kKey = "ShopTutor_Completed";
}

void ShopTutorial::resetStatics() {
    current_.reset();
    completed_ = -1;
}

bool ShopTutorial::Completed() {
    if (completed_ == -1) completed_ = wc::Prefs::getInt(kKey, 0);
    return completed_ == 1;
}

void ShopTutorial::setCompleted(bool on) {
    completed_ = on ? 1 : 0;
    wc::Prefs::setInt(kKey, completed_);
}

void ShopTutorial::OnLevelComplete() {
    if (ShopTutorial* t = current()) t->onLevelComplete();
}

void ShopTutorial::onLevelComplete() {
    if (Completed() || GameSettings::curLevel() + 1 != activateLevel) return;
    const int price = Shop::GetUnlockByMoneyPriceByAnimalType(shopAnimalType);
    const int have = GameSettings::NumCoins() + LevelCompleteScreen2::collectedDiamonds();
    if (have < price) LevelCompleteScreen2::addColectedDiamonds(price - have);
}

}  // namespace game
