#pragma once
#include "game/screens/PopupWindow.h"

namespace game {

// A small notice with an OK button, opened on forced bee-mode levels.
class ForcedBeesModePopup : public PopupWindow<ForcedBeesModePopup> {
public:
    static constexpr float kFadeTime = 0.3f;

    void onCreate() override;
    void onOpened();
};

}  // namespace game
