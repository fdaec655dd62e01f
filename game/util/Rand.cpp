/*
 * Each helper makes one draw from the engine's random source.
 */
#include "game/util/Rand.h"

#include "engine/core/Random.h"

namespace game {

int Rand::RandSign() { return wc::Random::value() > 0.5f ? 1 : -1; }
float Rand::RandZeroOne() { return wc::Random::value(); }

}  // namespace game
