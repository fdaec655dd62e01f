#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Types.h"

namespace wc {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
// 0 bottom, 1 right, 2 top, 3 left.
struct FillParams {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;  // radial only
    float amount = 1;       // 0..1
};

struct FillVertex {
    Vec2 pos;  // in the rectangle's space
    Vec2 uv;   // 0..1 over the whole image
};

// The visible part of a filled rectangle as triangles (three vertices each). A radial
// fill sweeps around the centre in the image's own proportions, so a full turn covers
// the whole rectangle.
class ImageFill {
public:
    static void build(const Rect& r, const FillParams& fill, std::vector<FillVertex>& out);

private:
    static void quad(const Rect& r, const Vec2& uvMin, const Vec2& uvMax, std::vector<FillVertex>& out);
    static void radial(const Rect& r, const FillParams& fill, std::vector<FillVertex>& out);
};

}  // namespace wc
