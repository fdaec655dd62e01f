#pragma once
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/CanvasGroups.h"

namespace game {

// The shape every popup and full-screen window shares: one window of a kind, hidden at
// creation, opened with an optional fade-in and closed with an optional fade-out, after
// which its close callback runs once. `Self` gives its fade time as `kFadeTime` and may
// add work after opening in `onOpened()`.
template <class Self> class PopupWindow : public wc::Component {
public:
    using Callback = std::function<void()>;

    static Self* current() { return current_.get(); }
    static void Activate(bool animateFade, Callback closeCallback) {
        if (Self* w = current()) w->activate(animateFade, std::move(closeCallback));
    }
    static void Close(bool animateFade) {
        if (Self* w = current()) w->closeWindow(animateFade);
    }
    static bool IsActive() {
        Self* w = current();
        return w && w->isActive();
    }

    bool isActive() const { return isActive_; }
    bool isClosing() const { return isClosing_; }

    // While open, nothing happens and this call's callback is dropped.
    void activate(bool animateFade, Callback closeCallback) {
        if (isActive_) return;
        isActive_ = true;
        closeCallback_ = std::move(closeCallback);
        if (animateFade) {
            wc::CanvasGroup* cg = CanvasGroups::ensure(gameObject());
            cg->setAlpha(0);
            CanvasGroups::fade(cg, 1, Self::kFadeTime);
        }
        gameObject()->setActive(true);
        static_cast<Self*>(this)->onOpened();
    }

    void closeWindow(bool animateFade) {
        if (!isActive_ || isClosing_) return;
        isClosing_ = true;
        if (!animateFade) {
            gameObject()->setActive(false);
            runCloseCallback();
            isActive_ = isClosing_ = false;
            return;
        }
        wc::CanvasGroup* cg = CanvasGroups::ensure(gameObject());
        wc::Ref<PopupWindow> self(this);
        CanvasGroups::fade(cg, 0, Self::kFadeTime).onComplete([self, cg] {
            if (!self) return;
            self->runCloseCallback();
            cg->setAlpha(1);
            self->gameObject()->setActive(false);
            self->isActive_ = self->isClosing_ = false;
        });
    }

protected:
    // Creation of every member: it becomes the window of its kind and hides.
    void registerWindow() {
        current_ = static_cast<Self*>(this);
        gameObject()->setActive(false);
    }
    void onOpened() {}

private:
    void runCloseCallback() {
        Callback cb = std::move(closeCallback_);
        closeCallback_ = nullptr;
        if (cb) cb();
    }

    bool isActive_ = false;
    bool isClosing_ = false;
    Callback closeCallback_;
    static inline wc::Ref<Self> current_;
};

}  // namespace game
