/*
 * Wires the notice's buttons when the object is created and then registers it as a window.
 * Accepting closes the window and disables the button, and opening enables it again, so the same
 * object can be shown repeatedly.
 */
#include "game/services/GDPRPopUp.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void GDPRPopUp::onCreate() {
    linkToPolicy("TermsOfServiceBtn");
    linkToPolicy("PrivacyPolicyBtn");
    acceptBtn_ = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), "AcceptBtn");
    if (wc::Button* b = acceptBtn_.get()) {
        wc::Ref<GDPRPopUp> self(this);
        b->onClick().addListener([self] {
            if (self) self->onAccept();
        });
    }
    registerWindow();
}

// Both links open the same address, read at the time of the press. A missing button is skipped.
void GDPRPopUp::linkToPolicy(const char* child) {
    wc::Button* b = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), child);
    if (!b) return;
    wc::Ref<GDPRPopUp> self(this);
    b->onClick().addListener([self] {
        if (self) wc::Application::openURL(self->policyURL);
    });
}

void GDPRPopUp::onOpened() {
    if (wc::Button* b = acceptBtn_.get()) b->setInteractable(true);
}

void GDPRPopUp::onAccept() {
    closeWindow(true);
    // A second tap during the fade does nothing.
    if (wc::Button* b = acceptBtn_.get()) b->setInteractable(false);
}

}  // namespace game
