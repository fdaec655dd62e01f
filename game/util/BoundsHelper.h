#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"

namespace game {

// Corners of boxes and boxes carried between a transform's local space and the world.
class BoundsHelper {
public:
    // Eight corners, centre +- extents, signs of (x, y, z) with x slowest and z fastest;
    // around the origin instead of the centre without `includePosition`.
    static std::vector<wc::Vec3> GetCorners(const wc::Bounds& box, bool includePosition);
    // The axis-aligned box around the corners carried from local into world space.
    static wc::Bounds TransformBounds(const wc::Transform* t, const wc::Bounds& box);
    // The same from world into local space.
    static wc::Bounds InverseTransformBounds(const wc::Transform* t, const wc::Bounds& box);
    static wc::Vec3 Times(const wc::Vec3& a, const wc::Vec3& b) { return a * b; }
};

}  // namespace game
