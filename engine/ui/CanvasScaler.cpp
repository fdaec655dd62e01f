/*
 * Turns a screen size into the number of pixels per canvas unit, either as a fixed factor or by
 * fitting a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace wc {

void CanvasScaler::registerType() {
    TypeRegistry::enumeration<CanvasScaleMode>(
        {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    TypeRegistry::add<CanvasScaler>("CanvasScaler")
        .field("uiScaleMode", &CanvasScaler::mode_)
        .field("scaleFactor", &CanvasScaler::scaleFactor_)
        .field("referenceResolution", &CanvasScaler::reference_)
        .field("matchWidthOrHeight", &CanvasScaler::match_);
}

float CanvasScaler::scaleFor(const Vec2& screen) const {
    float s = scaleFactor_;
    if (mode_ == CanvasScaleMode::ScaleWithScreenSize) {
        // Guards the divisions and logarithms below, which need positive sides.
        if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
        float m = std::clamp(match_, 0.f, 1.f);
        float logW = std::log2(screen.x / reference_.x), logH = std::log2(screen.y / reference_.y);
        // A screen of 2160x2340 against 1080x2340 gives logW 1 and logH 0, so the scale is 2 at
        // match 0, about 1.41 at 0.5 and 1 at match 1.
        s = std::exp2(logW + (logH - logW) * m);
    }
    return s > 0 && std::isfinite(s) ? s : 1;
}

}  // namespace wc
