/*
 * Carries a box through a transform by moving its centre and corners and enclosing the results.
 * Both directions share carry() and differ only in the point function; a null transform returns
 * the box unchanged.
 */
#include "game/util/BoundsHelper.h"

namespace game {

namespace {
// The result can be larger than the turned box: extents (1, 1, 1) rotated 45 degrees about z give
// about (1.41, 1.41, 1), and carrying that back gives (2, 2, 1), not the original.
template <class F> wc::Bounds carry(const wc::Bounds& box, F&& point) {
    // Starts from a carried point, since starting from a default box could pull in the origin.
    wc::Bounds out(point(box.center), wc::Vec3(0));
    for (const wc::Vec3& c : BoundsHelper::GetCorners(box, true)) out.encapsulate(point(c));
    return out;
}
}  // namespace

std::vector<wc::Vec3> BoundsHelper::GetCorners(const wc::Bounds& box, bool includePosition) {
    std::vector<wc::Vec3> out;
    out.reserve(8);
    const wc::Vec3 c = includePosition ? box.center : wc::Vec3(0);
    const wc::Vec3 e = box.extents;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) out.push_back(c + wc::Vec3(sx * e.x, sy * e.y, sz * e.z));
    return out;
}

wc::Bounds BoundsHelper::TransformBounds(const wc::Transform* t, const wc::Bounds& box) {
    if (!t) return box;
    return carry(box, [t](const wc::Vec3& p) { return t->transformPoint(p); });
}

wc::Bounds BoundsHelper::InverseTransformBounds(const wc::Transform* t, const wc::Bounds& box) {
    if (!t) return box;
    return carry(box, [t](const wc::Vec3& p) { return t->inverseTransformPoint(p); });
}

}  // namespace game
