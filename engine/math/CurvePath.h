#pragma once
#include <vector>

#include "engine/math/Types.h"

namespace wc {

enum class CurveType { Linear, CatmullRom };

// A path through points, straight or Catmull-Rom (through every point), open or closed,
// with a table of its length so it can be walked at constant speed.
class CurvePath {
public:
    CurvePath() = default;
    // `resolution`: samples per segment for the length of curved segments (at least 1).
    CurvePath(std::vector<Vec3> points, CurveType type, bool closed, int resolution = 10);

    bool empty() const { return points_.empty(); }
    const std::vector<Vec3>& points() const { return points_; }
    CurveType type() const { return type_; }
    bool closed() const { return closed_; }
    int segmentCount() const;
    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }

    // The point `distance` along the path, clamped to its ends.
    Vec3 pointAtDistance(float distance) const;
    // At a fraction of the length: 0 is the first point, 1 the last (the first again when closed).
    Vec3 pointAtFraction(float fraction) const { return pointAtDistance(fraction * length()); }
    // Raw curve parameter: segment `segment`, `u` in [0, 1] from its first to its second point.
    Vec3 segmentPoint(int segment, float u) const;

private:
    const Vec3& at(int i) const;  // control point, with wrap (closed) or mirrored ends (open)
    Vec3 control(int i) const;

    std::vector<Vec3> points_;
    CurveType type_ = CurveType::Linear;
    bool closed_ = false;
    int samples_ = 1;                 // per segment
    std::vector<float> cumulative_;   // length at each sample, segmentCount * samples + 1 entries
};

}  // namespace wc
