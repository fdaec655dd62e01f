#pragma once
#include "engine/core/Component.h"

namespace game {

// A marker for the editor's bone drawing; it does nothing in the game.
class DrawBonesHelper : public wc::Component {};

}  // namespace game
