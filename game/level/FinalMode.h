#pragma once
#include "game/level/ActionZone.h"

namespace game {

// A level's final stage of money blocks, linked behind the last zone.
class FinalMode : public ActionZone {
public:
    static FinalMode* current() { return current_.get(); }
    // Money collected on the stage; 0 without a stage.
    static int NumMoneyCollected() { return current_ ? current_->numMoneyCollected : 0; }

    int numMoneyCollected = 0;

    void onCreate() override;

private:
    static inline wc::Ref<FinalMode> current_;
};

}  // namespace game
