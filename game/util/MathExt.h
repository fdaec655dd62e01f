#pragma once

namespace game {

class MathExt {
public:
    static float Abs(float v) { return v < 0 ? -v : v; }
    // 1 for zero and above, -1 below.
    static float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
    static int Sign(int v) { return v < 0 ? -1 : 1; }
    // +1 or -1 with equal chance.
    static float RandomSign();
    static float RandomSignInt();
};

}  // namespace game
