#pragma once
#include "engine/math/Types.h"

namespace wc {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : Vec3(0, 0, 1)) {}
    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace wc
