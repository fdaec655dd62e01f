/*
 * Works out what nested groups do to an object's alpha, interactivity and touch blocking. effectOn
 * collects the enabled groups from the object upward, then lets combine fold them from the
 * outermost down, starting from a neutral effect. A null object or one without groups therefore
 * gets full alpha with both flags on.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace wc {

void CanvasGroup::registerType() {
    TypeRegistry::add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::onCreate() { RectTransform::invalidateParts(gameObject()); }
void CanvasGroup::onDestroy() { RectTransform::invalidateParts(gameObject()); }

void CanvasGroup::setAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }

void CanvasGroup::combine(Effect& e) const {
    // Clamped here too, since the registered field can hold a value that never went through
    // setAlpha.
    float a = std::clamp(alpha_, 0.f, 1.f);
    // Replaces everything inherited: under an alpha of 0.5, a group at 0.5 gives 0.25 normally but
    // 0.5 when it ignores its parents.
    if (ignoreParentGroups_) {
        e = {a, interactable_, blocksRaycasts_};
        return;
    }
    e.alpha *= a;
    e.interactable = e.interactable && interactable_;
    e.blocksRaycasts = e.blocksRaycasts && blocksRaycasts_;
}

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject* go) {
    // Gather upward until a group that ignores its parents, then combine downward.
    std::vector<const CanvasGroup*> groups;
    bool stop = false;
    for (const GameObject* g = go; g && !stop; g = g->parent()) {
        std::vector<CanvasGroup*> here;
        g->getComponents(here);
        // Backwards within one object, because the second pass reverses the whole list again.
        for (auto it = here.rbegin(); it != here.rend(); ++it) {
            if (!(*it)->enabled()) continue;
            groups.push_back(*it);
            if ((*it)->ignoreParentGroups_) {
                stop = true;
                break;
            }
        }
    }
    Effect e;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->combine(e);
    return e;
}

}  // namespace wc
