/*
 * Decides when to ask the player for a rating, runs the window and saves the history. needToShow
 * is the test, and show records the date and count, fades in and starts the star animation.
 * Choosing stars stops that animation and enables the rate button; rating or closing both pass
 * through closeWindow, which reports the result, fades out and runs the callback. The history
 * lives in statics shared by successive windows, with the counters read from Prefs on first use.
 */
#include "game/screens/RateUsWindow.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/Shop.h"
#include "game/screens/CanvasGroups.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
// Keys of the saved history. Changing one makes existing saves read as if that value had never
// been stored.
const char* const kLastShowKey = "LastRateUsShow";
const char* const kTimesKey = "TimesShowedRateUs";
const char* const kNeverKey = "NeverShowRateUs";
const char* const kStorePage = "https://play.google.com/store/apps/details?id=";
}  // namespace

// Writes local time in the first format parseDate tries, so a saved date reads back as the same
// local time.
std::string RateUsWindow::dateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// The order of formats settles ambiguous texts: "03/04/2020 10:00:00" is read month first, as 4
// March, while "25/04/2020 10:00:00" fails there and reaches the day-first format.
std::time_t RateUsWindow::parseDate(const std::string& s) {
    // The first is ours; the others are culture texts older saves may hold.
    static const char* const formats[] = {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%m/%d/%Y %I:%M:%S %p",
                                          "%m/%d/%Y %H:%M:%S", "%d.%m.%Y %H:%M:%S", "%d/%m/%Y %H:%M:%S"};
    for (const char* f : formats) {
        std::tm tm{};
        const char* end = strptime(s.c_str(), f, &tm);
        // The whole text must match; leftover characters send it on to the next format.
        if (!end || *end) continue;
        // Lets mktime work out daylight saving for that date, which the text doesn't carry.
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        return t < 0 ? 0 : t;
    }
    // An unreadable date counts as the epoch, so the 24-hour wait is already over.
    return 0;
}

bool RateUsWindow::NeverShow() {
    // A negative value means not read yet; afterwards the static copy answers without going to
    // Prefs. Three showings have the same effect as a stored 1.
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
    // The first request depends only on the level, with no waiting time.
    if (TimesShowed() == 0) return current_ && level >= current_->firstTimeShowLevel;
    if (TimesShowed() > 2) return false;
    const double hours = std::difftime(std::time(nullptr), lastShowDate_) / 3600.0;
    // Past the last cage level, three levels of progress in this session are also needed: a
    // session begun at level 30 qualifies from 33. Up to that level, the request waits for a level
    // that is itself a lock level.
    if (level > maxCage) return hours >= 24 && level - sessionStartLevel_ > 2;
    Shop* shop = Shop::current();
    const LevelsLockedItemData* locked = shop ? shop->getLevelsLockedItemData(level) : nullptr;
    return hours >= 24 && locked && locked->lockLevel == level;
}

void RateUsWindow::onCreate() {
    current_ = this;
    gameObject()->setActive(false);
    // Runs for the first window of a session only, so a window created again later keeps the
    // original starting level and date.
    if (!wasFirstInit_) {
        wasFirstInit_ = true;
        sessionStartLevel_ = GameSettings::curLevel();
        if (wc::Prefs::hasKey(kLastShowKey)) lastShowDate_ = parseDate(wc::Prefs::getString(kLastShowKey));
    }
    popUp_ = GameObjectHelper::getChildByName(gameObject(), "PopUp");
    wc::GameObject* popUp = popUp_.get();
    wc::Ref<RateUsWindow> self(this);
    if (wc::GameObject* rate = GameObjectHelper::getChildByName(popUp, "RateBtn")) {
        rateBtn_ = rate;
        if (wc::Button* b = rate->getComponent<wc::Button>())
            b->onClick().addListener([self] {
                if (self) self->rateClick();
            });
    }
    inactiveRateBtn_ = GameObjectHelper::getChildByName(popUp, "InactiveRateBtn");
    inactiveRateClickCont_ = GameObjectHelper::getChildByName(popUp, "InactiveRateClickCont");
    if (wc::GameObject* inactive = inactiveRateBtn_.get()) {
        wc::Button* b = inactive->getComponent<wc::Button>();
        if (!b) b = inactive->addComponent<wc::Button>();
        b->setTransition(wc::SelectableTransition::None);
        // Pressing rate with no star chosen only brings up the hint; setNumStars hides it once a
        // star is picked.
        b->onClick().addListener([self] {
            if (self && self->inactiveRateClickCont_) self->inactiveRateClickCont_->setActive(true);
        });
    }
    if (wc::GameObject* hint = inactiveRateClickCont_.get()) hint->setActive(false);
    if (wc::Button* close = GameObjectHelper::getChildComponentByName<wc::Button>(popUp, "CloseBtn"))
        close->onClick().addListener([self] {
            if (self) self->closeClick();
        });
    wc::GameObject* stars = GameObjectHelper::getChildByName(popUp, "Stars");
    for (int n = 1; n <= 5; ++n) {
        wc::GameObject* star = GameObjectHelper::getChildByName(stars, "Star" + std::to_string(n));
        if (!star) continue;
        wc::Button* b = star->getComponent<wc::Button>();
        if (!b) b = star->addComponent<wc::Button>();
        // The stars show their state through their own child objects, so the button adds no look
        // of its own.
        b->setTransition(wc::SelectableTransition::None);
        b->onClick().addListener([self, n] {
            if (self) self->onStarClicked(n);
        });
        starsData_.push_back({star, GameObjectHelper::getChildByName(star, "Active"), GameObjectHelper::getChildByName(star, "Inactive")});
    }
    setNumStars(0);
}

void RateUsWindow::onDestroy() {
    starsAnimSeq_.kill();
    wc::Tweens::kill(this);
}

void RateUsWindow::setNumStars(int n) {
    curNumStars_ = n;
    for (size_t i = 0; i < starsData_.size(); ++i) {
        if (wc::GameObject* off = starsData_[i].inactiveStarObj.get()) off->setActive(true);
        // With n at 3, indexes 0, 1 and 2 light up. The inactive images stay on for all stars, and
        // the rate button and its inactive twin swap at one star.
        if (wc::GameObject* on = starsData_[i].activeStarObj.get()) on->setActive(int(i) < n);
    }
    if (wc::GameObject* rate = rateBtn_.get()) rate->setActive(n > 0);
    if (wc::GameObject* inactive = inactiveRateBtn_.get()) inactive->setActive(n < 1);
    if (wc::GameObject* hint = inactiveRateClickCont_.get(); hint && n > 0 && hint->activeSelf()) hint->setActive(false);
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
    // A call while the window is open still renews the date above, but it isn't counted and its
    // callback is dropped.
    if (isActive_) return;
    isActive_ = true;
    setTimesShowed(TimesShowed() + 1);
    closeCallback_ = std::move(closeCallback);
    gameObject()->setActive(true);
    wc::CanvasGroup* cg = CanvasGroups::ensure(gameObject());
    // Starts transparent in the same call that activates the object, so the fade begins from
    // nothing.
    cg->setAlpha(0);
    CanvasGroups::fade(cg, 1, 0.4f, wc::Ease::OutQuad);
    wc::Tweens::delayedCall(1.5f, [this] { animateStars(); }).setTarget(this);
}

void RateUsWindow::animateStars() {
    if (starsAnimStoped_) return;
    if (starsAnimSeq_.isActive()) starsAnimSeq_.complete();
    starsAnimSeq_ = wc::Tweens::sequence();
    for (size_t i = 0; i < starsData_.size(); ++i) {
        wc::GameObject* star = starsData_[i].starCont.get();
        if (!star) continue;
        wc::Transform* t = star->transform();
        // Stars start 0.1 seconds apart. The fifth begins at 0.4 and its two 0.3-second scale
        // loops end at 1.0, well before the repeat after 5 seconds.
        const float at = float(i) * 0.1f;
        // Relative and looped twice as a yoyo, each tween goes out and back, so it ends on the
        // value it started from.
        starsAnimSeq_.insert(at, wc::TransformTweens::scale(t, wc::Vec3(0.2f), 0.3f)
                                     .setRelative()
                                     .setLoops(2, wc::LoopType::Yoyo)
                                     .setEase(wc::Ease::InOutSine));
        starsAnimSeq_.insert(at, wc::TransformTweens::move(t, wc::Vec3(0, 10, 0), 0.25f, wc::Space::Local)
                                     .setRelative()
                                     .setLoops(2, wc::LoopType::Yoyo)
                                     .setEase(wc::Ease::InOutSine));
    }
    starsAnimSeq_.setTarget(this);
    wc::Tweens::delayedCall(5.f, [this] { animateStars(); }).setTarget(this);
}

void RateUsWindow::stopStarsAnim() {
    if (starsAnimStoped_) return;
    // Also ends the repeats, since a pending animateStars call returns as soon as it sees this
    // flag.
    starsAnimStoped_ = true;
    // Completed, so the stars rest at their start values.
    if (starsAnimSeq_.isActive()) starsAnimSeq_.complete();
    starsAnimSeq_ = wc::Sequence();
}

void RateUsWindow::onStarClicked(int n) {
    if (isClosing_) return;
    stopStarsAnim();
    setNumStars(n);
}

void RateUsWindow::rateClick() {
    if (isClosing_ || !isActive_) return;
    // Only five stars open the store page. Any lower rating just closes the window, but both end
    // further requests.
    if (curNumStars_ > 4) wc::Application::openURL(kStorePage + wc::Application::identifier());
    setNeverShow(1);
    // Must be set before closeWindow, which reports the result straight away.
    wasRateClick_ = true;
    closeWindow();
}

void RateUsWindow::closeClick() {
    if (isClosing_ || !isActive_) return;
    wasRateClick_ = false;
    closeWindow();
}

// The buttons sit below "PopUp": every button of the window counts.
std::vector<wc::Button*> RateUsWindow::popUpButtons() const { return gameObject()->getComponentsInChildren<wc::Button>(true); }

void RateUsWindow::enableAllButton() {
    for (wc::Button* b : popUpButtons()) b->setEnabled(true);
}

void RateUsWindow::closeWindow() {
    if (!isActive_ || isClosing_) return;
    // Blocks a second close during the fade, which would run the callback and send the report
    // twice.
    isClosing_ = true;
    for (wc::Button* b : popUpButtons()) b->setEnabled(false);
    wc::Ref<RateUsWindow> self(this);
    CanvasGroups::fade(CanvasGroups::ensure(gameObject()), 0.01f, 0.4f, wc::Ease::OutQuad).onComplete([self] {
        if (!self) return;
        // Both flags are cleared and the object hidden before the callback, so the callback finds
        // the window closed and may open it again.
        self->isClosing_ = false;
        self->isActive_ = false;
        self->gameObject()->setActive(false);
        // The callback stays stored.
        if (self->closeCallback_) self->closeCallback_();
    });
    reportClose();
}

// The count was already raised by show, so 1 means the first showing. Stars chosen but not
// confirmed with the rate button are reported as 0.
void RateUsWindow::reportClose() {
    // Not flushed here: it goes out with the next flush.
    wc::Services::events().event("rate_us", {{"show_reason", std::string(TimesShowed() == 1 ? "new_player" : "rerun")},
                                             {"rate_result", wasRateClick_ ? curNumStars_ : 0}});
}

// Returns the session to its unstarted state without touching Prefs: the -1 values force a fresh
// read, and the next onCreate sets the starting level again.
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
