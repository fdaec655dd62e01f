#pragma once
#include <vector>

#include "game/economy/PickupsOfKind.h"

namespace game {

// A key lying in a level; it flies to the HUD key counter and adds one key.
class BonusWindowKey : public PickupsOfKind<BonusWindowKey> {
public:
    static const std::vector<wc::Ref<BonusWindowKey>>& allKeys() { return all(); }

protected:
    wc::Vec3 target(const UIManager& ui) const override;
    void credit() override;
};

}  // namespace game
