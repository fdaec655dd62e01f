#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the screen is fitted to the reference resolution
};

// Sets the scale of the root canvas on its object. Fitting the reference resolution,
// `matchWidthOrHeight` blends between matching the width (0) and the height (1), on a
// logarithmic scale so that halving one side and doubling the other cancel out.
class CanvasScaler final : public Component {
public:
    static void registerType();

    CanvasScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(CanvasScaleMode m) { mode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f; }
    const Vec2& referenceResolution() const { return reference_; }
    void setReferenceResolution(const Vec2& r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }

    // Screen pixels per canvas unit for a screen of this size; 1 on unusable settings.
    float scaleFor(const Vec2& screen) const;

private:
    CanvasScaleMode mode_ = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vec2 reference_{1080, 2340};
    float match_ = 0;
};

}  // namespace wc
