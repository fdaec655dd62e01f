#pragma once
#include "engine/core/Component.h"

namespace game {

// A marker: a tap whose ray hits this object or one below it never lands a gorilla.
class IgnoreGorillaSpawn : public wc::Component {};

}  // namespace game
