#pragma once
#include "engine/core/Component.h"

namespace game {

// Put by trees on what they drop: kills the first living character it lands on before it
// touches the ground, then removes itself.
class FallObjectKillEnemy : public wc::Component {
public:
    void onContactEnter(const wc::Collision& collision) override;
};

}  // namespace game
