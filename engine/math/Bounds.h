#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Types.h"

namespace wc {

// An axis-aligned box by centre and half size (extents).
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};
    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds fromMinMax(const Vec3& mn, const Vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    Vec3 size() const { return extents * 2.f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool contains(const Vec3& p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool intersects(const Bounds& o) const {
        Vec3 d = glm::abs(o.center - center), r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    void setMinMax(const Vec3& mn, const Vec3& mx) { *this = fromMinMax(mn, mx); }
    // Grows the size by `amount` on each axis.
    void expand(float amount) { extents += Vec3(amount * 0.5f); }
    // The point of the box nearest to `p` (p itself when inside).
    Vec3 closestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
    float sqrDistance(const Vec3& p) const {
        Vec3 d = closestPoint(p) - p;
        return glm::dot(d, d);
    }
    void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void encapsulate(const Bounds& b) { *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    // The box enclosing this one carried by `m` (an affine matrix).
    Bounds transformed(const Mat4& m) const {
        Vec3 c = Vec3(m * Vec4(center, 1.f));
        Vec3 e{0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace wc
