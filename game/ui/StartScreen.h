#pragma once
#include "engine/core/Component.h"

namespace game {

// The overlay over a freshly loaded level before it starts. It lives for the whole run
// and is shown again after every load of the main scene.
class StartScreen : public wc::Component {
public:
    static StartScreen* current() { return current_.get(); }
    // Hide the bee-mode and power-up offers once those modes are on.
    static void OnBeesModeActivate();
    static void OnPowerUpBonusActivate();

    void onCreate() override;

private:
    void hideChild(const char* name);

    static inline wc::Ref<StartScreen> current_;
};

}  // namespace game
