#pragma once
#include "game/screens/RestartScreen.h"

namespace game {

// The fail screen's twin with the same restart button; nothing in the level cycle opens it.
class WinScreen : public RestartScreen<WinScreen> {};

}  // namespace game
