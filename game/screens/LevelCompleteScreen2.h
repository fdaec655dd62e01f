#pragma once
#include "game/screens/PopupWindow.h"

namespace game {

// The screen after a won level. It pays the pending diamonds, which outlive runs in the
// preference store until paid; every way out of it reloads the main scene for the next
// level through the level controller.
class LevelCompleteScreen2 : public PopupWindow<LevelCompleteScreen2> {
public:
    static constexpr float kFadeTime = 0.2f;

    static int collectedDiamonds();
    static void setCollectedDiamonds(int num);
    // Adds to the pending diamonds and saves at once.
    static void addColectedDiamonds(int num);
    static void resetStatics() { collectedDiamonds_ = -1; }

    void onCreate() override;
    void onOpened();

private:
    static inline int collectedDiamonds_ = -1;  // -1: not read yet
};

}  // namespace game
