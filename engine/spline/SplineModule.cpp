/*
 * Registers the spline enums under their text names, followed by the two components that have
 * fields of those types, in a single call for the engine's setup.
 */
#include "engine/spline/SplineModule.h"

#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace wc {

void installSpline() {
    TypeRegistry::enumeration<CurveType>({{"Linear", CurveType::Linear}, {"CatmullRom", CurveType::CatmullRom}});
    TypeRegistry::enumeration<SplineWrapMode>(
        {{"Stop", SplineWrapMode::Stop}, {"Loop", SplineWrapMode::Loop}, {"PingPong", SplineWrapMode::PingPong}});
    Spline::registerType();
    SplineFollower::registerType();
}

}  // namespace wc
