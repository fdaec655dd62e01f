/*
 * Turns the editable points and options of a spline into a CurvePath and answers length and
 * position queries from it. Each query goes through path(), which rebuilds the curve only when
 * needed.
 */
#include "engine/spline/Spline.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace wc {

void Spline::registerType() {
    TypeRegistry::add<Spline>("Spline")
        .field("points", &Spline::points)
        .field("curve", &Spline::curve)
        .field("closed", &Spline::closed)
        .field("resolution", &Spline::resolution);
}

const CurvePath& Spline::path() const {
    // The inputs are public fields without setters, so a change shows only by comparing them with
    // the copies from the last build.
    if (!built_ || points != builtPoints_ || curve != builtType_ || closed != builtClosed_ ||
        resolution != builtResolution_) {
        built_ = true;
        builtPoints_ = points;
        builtType_ = curve;
        builtClosed_ = closed;
        builtResolution_ = resolution;
        path_ = CurvePath(points, curve, closed, resolution);
    }
    return path_;
}

float Spline::length() const { return path().length(); }

Vec3 Spline::localPointAtPercent(float percent) const { return path().pointAtFraction(percent); }

Vec3 Spline::pointAtPercent(float percent) const {
    Vec3 p = localPointAtPercent(percent);
    // Without a transform the local point is returned as it is.
    return transform() ? transform()->transformPoint(p) : p;
}

}  // namespace wc
