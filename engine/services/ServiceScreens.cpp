#include "engine/services/ServiceScreens.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Font.h"
#include "engine/services/Services.h"
#include "engine/services/StandInAds.h"
#include "engine/services/StandInConsent.h"

namespace wc {

namespace {
float W() { return float(Application::screenWidth()); }
float H() { return float(Application::screenHeight()); }
// Sizes follow the shorter side so the screens read alike on any window.
float unit() { return std::min(W(), H()) / 720.f; }

// Width follows the window and height follows unit(). At 1280x720 the panel is 1100.8 by 560 with
// its corner at (89.6, 80); at 720x1280 it is 619.2 by 560 at (50.4, 360).
Rect panel() {
    float w = W() * 0.86f, h = 560 * unit();
    return {(W() - w) / 2, (H() - h) / 2, w, h};
}

bool adShown() {
    StandInAds* a = Services::standInAds();
    return a && a->overlayVisible();
}

ConsentScreen consentScreen() {
    StandInConsent* c = Services::standInConsent();
    return c ? c->screen() : ConsentScreen::None;
}

void button(const Rect& r, const std::string& label, const Color& fill) {
    Batch2D::drawRect(r, fill);
    if (auto f = Font::defaultFont())
        f->draw(label, {r.center().x, r.center().y - 14 * unit()}, 40 * unit(), Color::white(), TextAlign::Center);
}

void text(const std::string& s, float y, float size, const Color& c = Color::white()) {
    if (auto f = Font::defaultFont()) f->draw(s, {W() / 2, y}, size * unit(), c, TextAlign::Center);
}

void drawAd(const StandInAds& a) {
    Batch2D::drawRect({0, 0, W(), H()}, Color(0.05f, 0.05f, 0.08f, 0.96f));
    Rect p = panel();
    Batch2D::drawRect(p, Color(0.95f, 0.62f, 0.12f, 1));
    text("Advertisement", p.yMax() - 110 * unit(), 64);
    text("Wildcall stand-in", p.center().y + 20 * unit(), 36, Color(0.1f, 0.1f, 0.1f, 1));
    // Rounded up, so 3.2 seconds left reads as 4 and the countdown stays at 1 until the time has
    // run out.
    int left = int(std::ceil(a.overlaySecondsLeft()));
    text(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned", p.y + 90 * unit(), 44);
    if (!a.overlayPlacement().empty())
        text(a.overlayPlacement(), p.y + 30 * unit(), 28, Color(0.2f, 0.2f, 0.2f, 1));
    // Drawn last because it can overlap the panel: at 1280x720 it starts at x 1160 while the panel
    // reaches 1190.4.
    button(ServiceScreens::adCloseButton(), "X", Color(0.2f, 0.2f, 0.2f, 0.9f));
}

// A dimmed screen with a panel, a title and lines of text.
void dialog(const std::string& title, std::initializer_list<const char*> lines) {
    Batch2D::drawRect({0, 0, W(), H()}, Color(0, 0, 0, 0.7f));
    Rect p = panel();
    Batch2D::drawRect(p, Color(0.16f, 0.2f, 0.26f, 1));
    text(title, p.yMax() - 90 * unit(), 52);
    float y = p.yMax() - 180 * unit();
    for (const char* l : lines) {
        text(l, y, 32);
        // An empty string still moves down one row, which is how a caller leaves a gap. Four lines
        // sit 180, 225, 270 and 315 units below the panel's top, above buttons whose top edge is
        // 410 below it.
        y -= 45 * unit();
    }
}

void drawConsent() {
    dialog("Your privacy", {"We use data from this device to", "show advertisements that fit you.", "", "Do you agree?"});
    button(ServiceScreens::consentAcceptButton(), "Accept", Color(0.2f, 0.6f, 0.3f, 1));
    button(ServiceScreens::consentDeclineButton(), "Decline", Color(0.45f, 0.45f, 0.5f, 1));
}

void drawPrivacy() {
    dialog("Privacy", {"Your answer about personalised", "advertising is kept on this device.",
                       "Change it in the consent settings."});
    button(ServiceScreens::privacyCloseButton(), "Close", Color(0.45f, 0.45f, 0.5f, 1));
}
}  // namespace

bool ServiceScreens::anyVisible() { return adShown() || consentScreen() != ConsentScreen::None; }

Rect ServiceScreens::adCloseButton() {
    float s = 96 * unit();
    return {W() - s - 24 * unit(), H() - s - 24 * unit(), s, s};
}

Rect ServiceScreens::consentAcceptButton() {
    Rect p = panel();
    // Accept spans 6% to 47% of the panel's width and decline 53% to 94%, leaving equal gaps of 6%
    // at the sides and between them.
    return {p.x + p.w * 0.06f, p.y + 40 * unit(), p.w * 0.41f, 110 * unit()};
}

Rect ServiceScreens::consentDeclineButton() {
    Rect p = panel();
    return {p.x + p.w * 0.53f, p.y + 40 * unit(), p.w * 0.41f, 110 * unit()};
}

Rect ServiceScreens::privacyCloseButton() {
    Rect p = panel();
    return {p.x + p.w * 0.3f, p.y + 40 * unit(), p.w * 0.4f, 110 * unit()};
}

bool ServiceScreens::handlePointer() {
    if (!Input::pointerDown() || !anyVisible()) return false;
    Vec2 at = Input::pointerPosition();
    if (StandInAds* a = Services::standInAds(); a && a->overlayVisible()) {
        if (adCloseButton().contains(at)) a->closeOverlay();
        else a->clickOverlay();
        return true;
    }
    StandInConsent* c = Services::standInConsent();
    if (c->screen() == ConsentScreen::Ask) {
        if (consentAcceptButton().contains(at)) c->answer(true);
        else if (consentDeclineButton().contains(at)) c->answer(false);
    } else if (c->screen() == ConsentScreen::Privacy && privacyCloseButton().contains(at)) {
        c->closePrivacyScreen();
    }
    // A press beside the buttons does nothing but is still reported as a hit, since these screens
    // cover the whole window.
    return true;
}

void ServiceScreens::draw() {
    if (!anyVisible()) return;
    // The batch order is shared, so it is put back for whatever is drawn afterwards.
    int previous = Batch2D::order();
    Batch2D::setOrder(kSortingOrder);
    if (StandInAds* a = Services::standInAds(); a && a->overlayVisible()) drawAd(*a);
    else if (consentScreen() == ConsentScreen::Ask) drawConsent();
    else if (consentScreen() == ConsentScreen::Privacy) drawPrivacy();
    Batch2D::setOrder(previous);
}

}  // namespace wc
