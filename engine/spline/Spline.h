#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/CurvePath.h"

namespace wc {

// A path through points given in the object's local space, straight or Catmull-Rom
// (through every point), open or closed. Distances are in the spline's own units.
class Spline : public Component {
public:
    std::vector<Vec3> points;
    CurveType curve = CurveType::CatmullRom;  // "type" would clash with the component's type key
    bool closed = false;
    int resolution = 20;  // samples per segment of the length table

    static void registerType();

    float length() const;
    // World point at a fraction of the length (0: first point, 1: last, or the first
    // again when closed), at constant speed along the curve.
    Vec3 pointAtPercent(float percent) const;
    Vec3 localPointAtPercent(float percent) const;

private:
    // Rebuilt when the points or options change.
    const CurvePath& path() const;
    mutable CurvePath path_;
    mutable std::vector<Vec3> builtPoints_;
    mutable CurveType builtType_ = CurveType::CatmullRom;
    mutable bool builtClosed_ = false;
    mutable int builtResolution_ = 0;
    mutable bool built_ = false;
};

}  // namespace wc
