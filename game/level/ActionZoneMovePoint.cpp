/*
 * Gives the point's position, read from its transform on each call.
 */
#include "game/level/ActionZoneMovePoint.h"

#include "engine/core/Transform.h"

namespace game {

wc::Vec3 ActionZoneMovePoint::position() const { return transform()->position(); }

}  // namespace game
