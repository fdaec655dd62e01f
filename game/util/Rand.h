#pragma once

namespace game {

class Rand {
public:
    // A draw in 0..1: 1 when above 0.5, else -1.
    static int RandSign();
    static float RandZeroOne();
};

}  // namespace game
