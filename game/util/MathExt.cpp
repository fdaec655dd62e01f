/*
 * Maps one integer draw to a sign: 0 gives 1, 1 gives -1.
 */
#include "game/util/MathExt.h"

#include "engine/core/Random.h"

namespace game {

float MathExt::RandomSign() { return wc::Random::range(0, 2) == 0 ? 1.f : -1.f; }
float MathExt::RandomSignInt() { return RandomSign(); }

}  // namespace game
