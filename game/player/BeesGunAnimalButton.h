#pragma once
#include "game/player/AnimalButton.h"

namespace game {

// The bees button of type Special: out of the bar and hidden until bee mode puts it in.
class BeesGunAnimalButton : public AnimalButton {
public:
    static BeesGunAnimalButton* current() { return current_.get(); }
    // Each does nothing without the button.
    static void ShowHide(bool show);
    static void Show() { ShowHide(true); }
    static void Hide() { ShowHide(false); }
    // A level without bee mode: the button is hidden, unselected and out of the registry,
    // until bee mode adds it again.
    static void LeaveBar();

    // Shown through show(); a win hides the object itself, so both test it too.
    bool isActive() const { return isActive_; }
    void show();
    void hide();

    void onCreate() override;

private:
    bool isActive_ = false;
    static inline wc::Ref<BeesGunAnimalButton> current_;
};

}  // namespace game
