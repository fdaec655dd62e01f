#pragma once
#include "engine/physics/Collision.h"
#include "engine/ui/UIEvent.h"

namespace game {

// The per-bone hit list of a character: the shape of a contact relay's list, but a type
// of its own so the two are never mixed up.
class CollisionTesselEvent : public wc::UIEvent<const wc::Collision&> {};

}  // namespace game
