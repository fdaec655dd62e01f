#pragma once
#include "game/screens/RestartScreen.h"

namespace game {

// Shown once a loss is final; its restart button reloads the same level.
class FailScreen : public RestartScreen<FailScreen> {};

}  // namespace game
