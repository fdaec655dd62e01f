/*
 * Tests the pointer against interface rectangles; the list version drops null and inactive entries
 * before handing the rest to the single test.
 */
#include "game/util/RectTransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool RectTransformExtensions::hitsMouse(const wc::RectTransform* rect) {
    if (!rect) return false;
    corners = rect->worldCorners();
    // Opposite corners 0 and 2 give origin and size: (10, 20) and (110, 70) make a rectangle 100
    // wide and 50 high.
    hRect = wc::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    return hRect.contains(wc::Input::pointerPosition());
}

bool RectTransformExtensions::anyHitsMouse(const std::vector<wc::Ref<wc::RectTransform>>& rects) {
    for (const wc::Ref<wc::RectTransform>& ref : rects) {
        const wc::RectTransform* r = ref.get();
        if (r && r->gameObject()->activeInHierarchy() && hitsMouse(r)) return true;
    }
    return false;
}

}  // namespace game
