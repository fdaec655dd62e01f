#pragma once
#include <functional>

#include "engine/math/CurvePath.h"

namespace wc {

using TweenCallback = std::function<void()>;

// How a tween with several loops plays them.
enum class LoopType {
    Restart,      // each loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end value to the start value
    Incremental,  // each loop starts where the previous one ended
};

// World or local pose of a transform.
enum class Space { World, Local };

enum class RotateMode {
    Shortest,   // quaternion interpolation: the short way round
    FullEuler,  // each Euler angle interpolated on its own, so -180 on z is half a turn clockwise
};

using PathType = CurveType;

struct PathOptions {
    PathType type = PathType::Linear;
    bool closed = false;   // back to the start point at the end
    int resolution = 10;   // samples per curved segment of the length table (constant speed)
    Space space = Space::World;
};

}  // namespace wc
