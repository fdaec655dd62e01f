#pragma once
#include "engine/core/Component.h"

namespace wc {
class Button;
}

namespace game {

// The in-play HUD of the interface scene (one for the whole run): its in-level restart
// button is shown only while a level is being played.
class UIManager : public wc::Component {
public:
    static UIManager* current() { return current_.get(); }

    wc::Ref<wc::Button> ingameRestartBtn;

    // Queued as a level-start action.
    void onGameStarted();
    void onIngameRestartClick();
    void onGameFinished(bool isWin);
    void onRevive();

    void onCreate() override;
    void onStart() override;

private:
    void showRestartButton(bool show);

    static inline wc::Ref<UIManager> current_;
};

}  // namespace game
