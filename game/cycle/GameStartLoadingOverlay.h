#pragma once
#include "engine/core/Component.h"

namespace game {

// Full-screen cover over the run's first level while the advertisement service starts.
// It goes two frames after the service reports ready; later loads of the main scene drop
// it at once. While it is up the start screen ignores touches.
class GameStartLoadingOverlay : public wc::Component {
public:
    static GameStartLoadingOverlay* current() { return current_.get(); }
    static bool IsActive() { return isActive_; }
    // The advertisement service is ready. A report that comes before the overlay exists is
    // kept and applied when it appears, so the overlay never stays up for the whole run.
    static void Deactivate();
    static void resetStatics();

    int leftFramesToRem = 2;

    void onCreate() override;
    void onUpdate() override;

private:
    void beginDeactivating();

    bool isDeactivating_ = false;
    static inline wc::Ref<GameStartLoadingOverlay> current_;
    static inline bool isActive_ = false;
    static inline bool isFirstRun_ = true;
    static inline bool readyBeforeOverlay_ = false;
};

}  // namespace game
