/*
 * Evaluates a path through given points, straight or as a Catmull-Rom spline, by segment parameter
 * or by distance travelled. The constructor samples each segment and stores running chord lengths;
 * pointAtDistance() searches that table and turns the hit back into a segment and parameter for
 * segmentPoint(). Curved distances are therefore approximate and get closer with a higher
 * resolution.
 */
#include "engine/math/CurvePath.h"

#include <algorithm>

namespace wc {

CurvePath::CurvePath(std::vector<Vec3> points, CurveType type, bool closed, int resolution)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() > 1) {
    // A straight segment is exact with one sample; the minimum of 1 keeps later divisions by
    // samples_ valid.
    samples_ = type_ == CurveType::Linear ? 1 : std::max(1, resolution);
    int segs = segmentCount();
    // The leading zero makes entry i the distance after i samples: 4 open points at resolution 10
    // give 3 segments and 31 entries.
    cumulative_.assign(1, 0.f);
    if (segs == 0) return;
    cumulative_.reserve(size_t(segs * samples_ + 1));
    Vec3 prev = points_[0];
    for (int s = 0; s < segs; ++s)
        for (int k = 1; k <= samples_; ++k) {
            Vec3 p = segmentPoint(s, float(k) / float(samples_));
            cumulative_.push_back(cumulative_.back() + glm::length(p - prev));
            prev = p;
        }
}

int CurvePath::segmentCount() const {
    int n = int(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

const Vec3& CurvePath::at(int i) const {
    int n = int(points_.size());
    // C++ remainders can be negative, so n is added before the second one: with 4 points, -1 gives
    // 3. The path must not be empty.
    return points_[size_t(((i % n) + n) % n)];
}

// Past the ends of an open path the curve mirrors the end point's neighbour, so the
// first and last segments keep their direction.
Vec3 CurvePath::control(int i) const {
    int n = int(points_.size());
    if (closed_) return at(i);
    if (i < 0) return 2.f * points_[0] - points_[1];
    if (i >= n) return 2.f * points_[size_t(n - 1)] - points_[size_t(n - 2)];
    return points_[size_t(i)];
}

Vec3 CurvePath::segmentPoint(int segment, float u) const {
    if (points_.empty()) return Vec3(0);
    if (points_.size() == 1) return points_[0];
    segment = std::clamp(segment, 0, segmentCount() - 1);
    Vec3 p1 = control(segment), p2 = control(segment + 1);
    if (type_ == CurveType::Linear) return p1 + (p2 - p1) * u;
    Vec3 p0 = control(segment - 1), p3 = control(segment + 2);
    float u2 = u * u, u3 = u2 * u;
    // At u = 0 this gives p1 and at u = 1 it gives p2, so the curve passes through the points.
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vec3 CurvePath::pointAtDistance(float distance) const {
    if (points_.empty()) return Vec3(0);
    int segs = segmentCount();
    if (segs == 0 || length() <= 0) return points_[0];
    if (distance <= 0) return points_[0];
    if (distance >= length()) return closed_ ? points_[0] : points_.back();
    // First sample at or past the distance, then the curve parameter between samples.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    int idx = std::max(1, int(it - cumulative_.begin()));
    float d0 = cumulative_[size_t(idx - 1)], d1 = cumulative_[size_t(idx)];
    // Repeated points make samples of zero length; f stays 0 there instead of dividing by zero.
    float f = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.f;
    // With 10 samples per segment, idx 14 and f 0.5 give segment 1 and u = (3 + 0.5) / 10 = 0.35.
    int seg = (idx - 1) / samples_;
    float u = (float((idx - 1) % samples_) + f) / float(samples_);
    return segmentPoint(seg, u);
}

}  // namespace wc
