/*
 * Finds or adds the canvas group of an object and builds the tween that drives its alpha. ensure
 * passes a null object through as null, but fade reads the group unchecked, so it needs a real
 * one.
 */
#include "game/screens/CanvasGroups.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

wc::CanvasGroup* CanvasGroups::ensure(wc::GameObject* go) {
    if (!go) return nullptr;
    wc::CanvasGroup* cg = go->getComponent<wc::CanvasGroup>();
    return cg ? cg : go->addComponent<wc::CanvasGroup>();
}

wc::Tween CanvasGroups::fade(wc::CanvasGroup* group, float to, float duration, wc::Ease ease) {
    return wc::Tweens::to<float>([group] { return group->alpha(); }, [group](const float& a) { group->setAlpha(a); },
                                 to, duration, group)
        .setEase(ease)
        .setIgnoreTimeScale(true);
}

}  // namespace game
