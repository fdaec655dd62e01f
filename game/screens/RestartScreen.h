#pragma once
#include "engine/ui/Button.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/screens/PopupWindow.h"

namespace game {

// A result screen whose only way out is its "RestartBtn": the faded reload of the same
// level, without the in-level restart report. Nothing closes it; the reload replaces it.
template <class Self> class RestartScreen : public PopupWindow<Self> {
public:
    static constexpr float kFadeTime = 0.3f;

    void onCreate() override {
        this->registerWindow();
        if (wc::Button* b = GameObjectHelper::getChildComponentByName<wc::Button>(this->gameObject(), "RestartBtn"))
            b->onClick().addListener([] {
                if (GameController* gc = GameController::current()) gc->restart(false);
            });
    }
};

}  // namespace game
