#pragma once
#include "engine/math/Types.h"

namespace wc {

// One of nine points of a rectangle, for text alignment and layout child alignment.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The anchor as fractions of the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vec2 anchorFraction(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

}  // namespace wc
