#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {
class Button;
class RectTransform;
class Text;
}  // namespace wc

namespace game {

// The in-play HUD of the interface scene (one for the whole run): the coin counter with
// its icon, the key counter and the in-level restart button, shown only while a level is
// being played. Collected coins and keys fly to the world points it gives.
class UIManager : public wc::Component {
public:
    static UIManager* current() { return current_.get(); }
    // Whether the pointer is on the restart button's icons; the player ignores such a tap.
    static bool IsUIClick();
    // The coin-icon punch for one arriving coin; a running punch is completed first, so
    // the icon never grows from repeated gains.
    static void AnimateAddMoney();

    wc::Ref<wc::Button> ingameRestartBtn;
    wc::Ref<wc::GameObject> moneyField;
    wc::Ref<wc::Text> moneyTF;
    wc::Ref<wc::GameObject> moneyIcon;
    wc::Ref<wc::GameObject> keysField;
    wc::Ref<wc::Text> keysTF;
    // The rectangles below the restart button, its own excepted.
    std::vector<wc::Ref<wc::RectTransform>> mouseHitRectTransforms;

    void updateKeys();
    // World position of the coin icon; zero without it.
    wc::Vec3 getMoneyTfPos() const;
    // 5 units in front of the main camera behind the field; zero without the field.
    wc::Vec3 getMoneyFieldWorldPos() const;
    wc::Vec3 getKeyFieldWorldPos() const;

    // Queued as a level-start action.
    void onGameStarted();
    void onIngameRestartClick();
    void onGameFinished(bool isWin);
    void onRevive();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void showRestartButton(bool show);
    void updateMoney();

    static inline wc::Ref<UIManager> current_;
};

}  // namespace game
