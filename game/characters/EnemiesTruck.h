#pragma once
#include "engine/core/Component.h"

namespace game {

// A truck that carries a load of enemies; its riders find it among their parents.
class EnemiesTruck : public wc::Component {};

}  // namespace game
