#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace wc {
class Button;
}

namespace game {

// Asks after some won levels for a rating of one to five stars; five open the store page.
// At most one show a run and three in all, none after a rating; later shows wait 24
// hours and depend on the level.
class RateUsWindow : public wc::Component {
public:
    using Callback = std::function<void()>;

    struct StarData {
        wc::Ref<wc::GameObject> starCont, activeStarObj, inactiveStarObj;
    };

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
    // The stored show time: written as "YYYY-MM-DDTHH:MM:SS" local time; the older
    // culture texts are still read. An unreadable text gives the earliest date.
    static std::string dateText(std::time_t t);
    static std::time_t parseDate(const std::string& s);

    int firstTimeShowLevel = 5;
    float showDelay = 0.3f;

    void show(Callback closeCallback);
    void closeWindow();
    void onStarClicked(int n);
    void rateClick();
    void closeClick();
    void stopStarsAnim();
    void enableAllButton();
    int curNumStars() const { return curNumStars_; }
    bool isClosing() const { return isClosing_; }
    const std::vector<StarData>& starsData() const { return starsData_; }

    void onCreate() override;
    void onDestroy() override;

private:
    void setNumStars(int n);
    void animateStars();
    void reportClose();
    std::vector<wc::Button*> popUpButtons() const;

    wc::Ref<wc::GameObject> rateBtn_;  // a ButtonStated in the game's layout
    wc::Ref<wc::GameObject> inactiveRateBtn_, inactiveRateClickCont_, popUp_;
    std::vector<StarData> starsData_;
    bool isActive_ = false;
    bool isClosing_ = false;
    int curNumStars_ = 0;
    bool wasRateClick_ = false;
    bool starsAnimStoped_ = false;
    wc::Sequence starsAnimSeq_;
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
