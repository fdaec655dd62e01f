#pragma once
#include <algorithm>
#include <vector>

#include "game/economy/FlyingPickup.h"

namespace game {

// The live pickups of one kind in the level, and the gorilla's reach over them.
template <class Self> class PickupsOfKind : public FlyingPickup {
public:
    static const std::vector<wc::Ref<Self>>& all() { return all_; }
    // A gorilla was placed at a call point: it takes every live pickup within 2 units.
    static void OnGorillaSpawn(const wc::Vec3& gorillaPos) {
        std::vector<wc::Ref<Self>> live = all_;
        for (auto& p : live)
            if (p && p->gorillaNear(gorillaPos)) p->onCollect();
    }
    static void resetStatics() { all_.clear(); }

protected:
    void join() override { all_.emplace_back(static_cast<Self*>(this)); }
    void leave() override {
        std::erase_if(all_, [this](const wc::Ref<Self>& p) { return !p || p.get() == static_cast<Self*>(this); });
    }

private:
    static inline std::vector<wc::Ref<Self>> all_;
};

}  // namespace game
