/*
 * Finds the fill and reads its full width before emptying it, since afterwards that width would be
 * lost; fullWidth stays untouched when null is returned.
 */
#include "game/cycle/LoadingBar.h"

#include "engine/ui/RectTransform.h"
#include "game/util/GameObjectHelper.h"

namespace game {

wc::RectTransform* LoadingBar::takeFill(wc::GameObject* owner, float& fullWidth) {
    wc::GameObject* bar = owner ? GameObjectHelper::getChildByName(owner, "ProgressFill") : nullptr;
    wc::GameObject* fill = bar ? GameObjectHelper::getChildByName(bar, "Fill") : nullptr;
    if (!fill) return nullptr;
    wc::RectTransform* rt = wc::RectTransform::of(fill);
    fullWidth = rt->size().x;
    rt->setWidth(0);
    return rt;
}

}  // namespace game
