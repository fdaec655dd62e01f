#pragma once
#include <string>

#include "engine/math/Types.h"

namespace game {

// The faded reload: the screen fades to a colour, the scene loads behind it, the picture
// fades back in. One fade at a time.
class FadeEffectSceneLoad {
public:
    // `multiplier`: alpha change per second of game time (2: covered in half a second).
    static void Fade(const std::string& scene, const wc::Color& col, float multiplier);
    static bool IsFading() { return areWeFading_; }
    static void DoneFading() { areWeFading_ = false; }
    static void resetStatics() { areWeFading_ = false; }

private:
    static inline bool areWeFading_ = false;
};

}  // namespace game
