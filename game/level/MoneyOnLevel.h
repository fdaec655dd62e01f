#pragma once
#include <vector>

#include "game/economy/PickupsOfKind.h"

namespace game {

// Coins lying in a level; they fly to the HUD money counter and add `numMoney`.
class MoneyOnLevel : public PickupsOfKind<MoneyOnLevel> {
public:
    int numMoney = 100;

    static const std::vector<wc::Ref<MoneyOnLevel>>& allMoneyOnLevels() { return all(); }

protected:
    wc::Vec3 target(const UIManager& ui) const override;
    void credit() override;
};

}  // namespace game
