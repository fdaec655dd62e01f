#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/util/GameObjectHelper.h"

namespace game {

// A banner of a multi-level mode: one of its kind, hidden at creation, shown with the
// number of the mode's levels left in its child text "LeftLevelsTF".
template <class Self> class ModeBanner : public wc::Component {
public:
    static Self* current() { return current_.get(); }
    static void Deactivate() {
        if (Self* b = current()) b->gameObject()->setActive(false);
    }

    void onCreate() override {
        current_ = static_cast<Self*>(this);
        gameObject()->setActive(false);
    }

protected:
    static void show(int levelsLeft) {
        Self* b = current();
        if (!b) return;
        if (wc::Text* t = GameObjectHelper::getChildComponentByName<wc::Text>(b->gameObject(), "LeftLevelsTF"))
            t->setText(std::to_string(levelsLeft));
        b->gameObject()->setActive(true);
    }

private:
    static inline wc::Ref<Self> current_;
};

}  // namespace game
