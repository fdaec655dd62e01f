#pragma once
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"

namespace wc {
class RectTransform;
}

namespace game {

// Pointer tests against interface rectangles. The two buffers are shared by every call,
// so this is for the main thread only.
class RectTransformExtensions {
public:
    // The pointer (screen pixels) inside the rectangle from its bottom-left to its top-right
    // world corner: left and bottom edges inside, right and top outside; depth ignored.
    static bool hitsMouse(const wc::RectTransform* rect);
    // Whether one of `rects` is active in the hierarchy and holds the pointer.
    static bool anyHitsMouse(const std::vector<wc::Ref<wc::RectTransform>>& rects);
    static const wc::RectTransform* getWorldRect(const wc::RectTransform* rect) { return rect; }

private:
    static inline std::array<wc::Vec3, 4> corners{};
    static inline wc::Rect hRect{};
};

}  // namespace game
