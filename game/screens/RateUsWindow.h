#pragma once
#include <ctime>
#include <functional>

#include "engine/core/Component.h"

namespace game {

// Asks after some won levels for a rating. At most one show a run and three in all,
// none after a rating; later shows wait 24 hours and depend on the level.
class RateUsWindow : public wc::Component {
public:
    using Callback = std::function<void()>;

    static RateUsWindow* current() { return current_.get(); }
    // Whether the window is due now, judged on the level just won.
    static bool needToShow();
    static bool NeverShow();
    static void setNeverShow(int value);
    static int TimesShowed();
    static void setTimesShowed(int value);
    // Records the showing and opens the window; `closeCallback` runs when it has closed.
    // Nothing, and no callback, without a window.
    static void Show(Callback closeCallback);
    static void Close();
    static bool IsActive() { return current_ && current_->isActive_; }
    static void resetStatics();

    int firstTimeShowLevel = 5;
    float showDelay = 0.3f;

    void show(Callback closeCallback);
    void closeWindow();

    void onCreate() override;

private:
    void reportClose();

    bool isActive_ = false;
    bool isClosing_ = false;
    int curNumStars_ = 0;
    bool wasRateClick_ = false;
    Callback closeCallback_;

    static inline wc::Ref<RateUsWindow> current_;
    static inline int sessionStartLevel_ = -1;
    static inline bool wasFirstInit_ = false;
    static inline bool showedThisSession_ = false;
    static inline std::time_t lastShowDate_ = 0;  // the earliest date until a show is read
    static inline int neverShow_ = -1;
    static inline int timesShowed_ = -1;
};

}  // namespace game
