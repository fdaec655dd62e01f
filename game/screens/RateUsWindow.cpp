#include "game/screens/RateUsWindow.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/economy/Shop.h"
#include "game/screens/CanvasGroups.h"

namespace game {
namespace {
const char* const kLastShowKey = "LastRateUsShow";
const char* const kTimesKey = "TimesShowedRateUs";
const char* const kNeverKey = "NeverShowRateUs";
const char* const kDateFormat = "%Y-%m-%d %H:%M:%S";

std::string dateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, kDateFormat, &tm);
    return buf;
}

// An unreadable text leaves the earliest date, so the wait counts as passed.
std::time_t parseDate(const std::string& s) {
    std::tm tm{};
    if (!strptime(s.c_str(), kDateFormat, &tm)) return 0;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return t < 0 ? 0 : t;
}
}  // namespace

bool RateUsWindow::NeverShow() {
    if (neverShow_ < 0) neverShow_ = wc::Prefs::getInt(kNeverKey, 0);
    return neverShow_ == 1 || TimesShowed() > 2;
}

void RateUsWindow::setNeverShow(int value) {
    neverShow_ = value;
    wc::Prefs::setInt(kNeverKey, value);
}

int RateUsWindow::TimesShowed() {
    if (timesShowed_ < 0) timesShowed_ = wc::Prefs::getInt(kTimesKey, 0);
    return timesShowed_;
}

void RateUsWindow::setTimesShowed(int value) {
    timesShowed_ = value;
    wc::Prefs::setInt(kTimesKey, value);
}

bool RateUsWindow::needToShow() {
    if (NeverShow() || showedThisSession_) return false;
    const int level = GameSettings::curLevel();
    const int maxCage = GameSettings::MaxCageAnimalLevel();
    if (TimesShowed() == 0) return current_ && level >= current_->firstTimeShowLevel;
    if (TimesShowed() > 2) return false;
    const double hours = std::difftime(std::time(nullptr), lastShowDate_) / 3600.0;
    if (level > maxCage) return hours >= 24 && level - sessionStartLevel_ > 2;
    Shop* shop = Shop::current();
    const LevelsLockedItemData* locked = shop ? shop->getLevelsLockedItemData(level) : nullptr;
    return hours >= 24 && locked && locked->lockLevel == level;
}

void RateUsWindow::onCreate() {
    current_ = this;
    gameObject()->setActive(false);
    if (!wasFirstInit_) {
        wasFirstInit_ = true;
        sessionStartLevel_ = GameSettings::curLevel();
        if (wc::Prefs::hasKey(kLastShowKey)) lastShowDate_ = parseDate(wc::Prefs::getString(kLastShowKey));
    }
    wc::GameObject* popUp = GameObjectHelper::getChildByName(gameObject(), "PopUp");
    if (wc::Button* close = GameObjectHelper::getChildComponentByName<wc::Button>(popUp, "CloseBtn"))
        close->onClick().addListener([this] {
            wasRateClick_ = false;
            closeWindow();
        });
}

void RateUsWindow::Show(Callback closeCallback) {
    if (RateUsWindow* w = current_.get()) w->show(std::move(closeCallback));
}

void RateUsWindow::Close() {
    if (RateUsWindow* w = current_.get()) w->closeWindow();
}

void RateUsWindow::show(Callback closeCallback) {
    lastShowDate_ = std::time(nullptr);
    wc::Prefs::setString(kLastShowKey, dateText(lastShowDate_));
    showedThisSession_ = true;
    if (isActive_) return;
    isActive_ = true;
    setTimesShowed(TimesShowed() + 1);
    closeCallback_ = std::move(closeCallback);
    gameObject()->setActive(true);
    wc::CanvasGroup* cg = CanvasGroups::ensure(gameObject());
    cg->setAlpha(0);
    CanvasGroups::fade(cg, 1, 0.4f, wc::Ease::OutQuad);
}

void RateUsWindow::closeWindow() {
    if (!isActive_ || isClosing_) return;
    isClosing_ = true;
    for (int i = 0; i < gameObject()->childCount(); ++i)
        for (wc::Button* b : gameObject()->child(i)->getComponents<wc::Button>()) b->setEnabled(false);
    wc::Ref<RateUsWindow> self(this);
    CanvasGroups::fade(CanvasGroups::ensure(gameObject()), 0.01f, 0.4f, wc::Ease::OutQuad).onComplete([self] {
        if (!self) return;
        self->isClosing_ = false;
        self->isActive_ = false;
        self->gameObject()->setActive(false);
        // The callback stays stored.
        if (self->closeCallback_) self->closeCallback_();
    });
    reportClose();
}

void RateUsWindow::reportClose() {
    // Not flushed here: it goes out with the next flush.
    wc::Services::events().event("rate_us", {{"show_reason", std::string(TimesShowed() == 1 ? "new_player" : "rerun")},
                                             {"rate_result", wasRateClick_ ? curNumStars_ : 0}});
}

void RateUsWindow::resetStatics() {
    current_.reset();
    sessionStartLevel_ = -1;
    wasFirstInit_ = false;
    showedThisSession_ = false;
    lastShowDate_ = 0;
    neverShow_ = -1;
    timesShowed_ = -1;
}

}  // namespace game
