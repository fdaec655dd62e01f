#pragma once
#include "engine/math/Types.h"

namespace wc {

class Camera;
class Light;

// The depth image of the scene seen from a directional light, over a box around the
// camera's near view. Made in the current GL context on first use.
class ShadowMap {
public:
    // Light-space box for `cam`: texel-snapped so standing scenes don't shimmer.
    void fit(const Light& light, const Camera& cam, float distance, int resolution);
    // Binds the depth target for drawing; false without a context or when it cannot be made.
    bool begin();
    void end();

    const Mat4& viewProj() const { return viewProj_; }
    int resolution() const { return size_; }
    unsigned depthTexture() const { return texture_; }

private:
    Mat4 viewProj_{1.f};
    int size_ = 0, builtSize_ = 0, generation_ = 0;
    unsigned fbo_ = 0, texture_ = 0;
};

}  // namespace wc
