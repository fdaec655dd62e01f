/*
 * Polls the coin count each frame and writes the text on a change; shown_ starts at -1, so a count
 * of zero is also written the first time.
 */
#include "game/economy/MoneyUI.h"

#include "engine/ui/Text.h"
#include "game/economy/Shop.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void MoneyUI::onStart() { coinsTF_.reset(GameObjectHelper::getChildComponentByName<wc::Text>(gameObject(), "CoinsTF")); }

void MoneyUI::onUpdate() {
    wc::Text* tf = coinsTF_.get();
    if (!tf || !Shop::current()) return;
    const int coins = GameSettings::NumCoins();
    if (coins == shown_) return;
    shown_ = coins;
    tf->setText(std::to_string(coins));
}

}  // namespace game
