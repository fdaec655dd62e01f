#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/screens/PopupWindow.h"

namespace wc {
class Button;
}

namespace game {

// The game's own consent notice: an accept button and two buttons that open the policy
// page. It stores and decides nothing; the consent that governs advertising is the
// consent package's. While it is open the start screen ignores touches.
class GDPRPopUp : public PopupWindow<GDPRPopUp> {
public:
    static constexpr float kFadeTime = 0.3f;

    // One address for the terms of service and the privacy policy.
    std::string policyURL = "https://wildcall.example/privacy";

    wc::Button* acceptBtn() const { return acceptBtn_.get(); }

    void onCreate() override;
    void onOpened();

private:
    void onAccept();
    void linkToPolicy(const char* child);

    wc::Ref<wc::Button> acceptBtn_;
};

}  // namespace game
