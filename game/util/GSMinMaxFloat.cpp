/*
 * Draws from the engine's shared random source, so calls advance its sequence.
 */
#include "game/util/GSMinMaxFloat.h"

#include "engine/core/Random.h"

namespace game {

float GSMinMaxFloat::getRandValue() const { return wc::Random::range(min, max); }

}  // namespace game
