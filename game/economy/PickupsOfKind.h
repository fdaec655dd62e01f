/*
 * Keeps a separate static list for each pickup type, since every instantiation has its own all_.
 * Pickups enter on creation and leave on destruction through the base class hooks.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "game/economy/FlyingPickup.h"

namespace game {

// The live pickups of one kind in the level.
template <class Self> class PickupsOfKind : public FlyingPickup {
public:
    static const std::vector<wc::Ref<Self>>& all() { return all_; }
    static void resetStatics() { all_.clear(); }

protected:
    void join() override { all_.emplace_back(static_cast<Self*>(this)); }
    void leave() override {
        // Also sweeps out references that have already gone null.
        std::erase_if(all_, [this](const wc::Ref<Self>& p) { return !p || p.get() == static_cast<Self*>(this); });
    }

private:
    static inline std::vector<wc::Ref<Self>> all_;
};

}  // namespace game
