#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace wc {
class CanvasGroup;
class GameObject;
}  // namespace wc

namespace game {

// The canvas group that windows fade through.
class CanvasGroups {
public:
    // The object's canvas group, added when it has none.
    static wc::CanvasGroup* ensure(wc::GameObject* go);
    // From the current alpha to `to`, independent of the time scale; dies with the group.
    static wc::Tween fade(wc::CanvasGroup* group, float to, float duration, wc::Ease ease = wc::Ease::Linear);
};

}  // namespace game
