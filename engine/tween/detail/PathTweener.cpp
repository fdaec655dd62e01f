/*
 * Moves a point along a curve built from the value read at startup, with the eased fraction
 * picking the place on it. Before startup, speedDistance measures a temporary path built the same
 * way, so the speed matches what will be travelled from the current value.
 */
#include "engine/tween/detail/PathTweener.h"

namespace wc::detail {

PathTweener::PathTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> points,
                         CurveType type, bool closed, int resolution)
    : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)), type_(type), closed_(closed),
      resolution_(resolution) {}

// The path starts where the target stands; a first point already there is not repeated.
CurvePath PathTweener::build(const Vec3& start) const {
    std::vector<Vec3> pts;
    pts.reserve(points_.size() + 1);
    pts.push_back(start);
    for (const Vec3& p : points_) {
        Vec3 q = relative ? start + p : p;
        // Drops just the leading points that sit on the start; once one point is kept, later
        // repeats stay.
        if (glm::length(q - pts.back()) > 1e-5f || pts.size() > 1) pts.push_back(q);
    }
    return CurvePath(std::move(pts), type_, closed_, resolution_);
}

double PathTweener::speedDistance() const {
    if (started()) return path_.length();
    return build(get_()).length();
}

void PathTweener::startup() { path_ = build(get_()); }

void PathTweener::render(double position, int loop, bool backward, bool) {
    float e = easedFraction(position, backward);
    Vec3 p = path_.pointAtFraction(e);
    // Each loop of an open path begins where the last ended: from 0 to 5, loop 2 adds 10. A closed
    // path repeats in place.
    if (loopType == LoopType::Incremental && loop > 0 && !closed_ && !path_.empty())
        p += (path_.points().back() - path_.points().front()) * float(loop);
    set_(p);
}

}  // namespace wc::detail
