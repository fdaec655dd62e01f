#pragma once
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace wc {

class Material;
class PropertySet;
class Shader;

// A flat, untextured "Unlit/Transparent" rectangle that is the first transparent draw of a
// camera is blended over the sky in the sky's own pass (the sky's layered form works out
// where each pixel's ray meets it): a haze quad over the sky then costs no second shading
// and blend of every pixel it covers there. Its own draw is kept for the pixels where
// opaque geometry lies behind it; the sky marks its pixels in the stencil for that.
class SkyLayer {
public:
    // Off draws such quads as any other (the same picture within rounding, at the cost).
    static inline bool enabled = true;

    // The sky shader's form that also blends a layer; null when it has none.
    static const Shader* layeredForm(const Shader& sky);
    // Whether the draw can be folded into the sky seen by `view`/`proj`; then `out` holds
    // the layered sky's values for it, and `plane` (when given) its plane in world space,
    // dot(plane.xyz, p) + plane.w positive on the eye's side.
    static bool fold(const Mesh& mesh, SubMesh range, const Mat4& model, const Material& material, const PropertySet* block,
                     const Mat4& view, const Mat4& proj, PropertySet& out, Vec4* plane = nullptr);
};

}  // namespace wc
