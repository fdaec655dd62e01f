#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/settings/AnimalType.h"

namespace game {

// The one-time shop tutorial of an install, at a fixed level for one store. The win of the
// level before it raises the pending reward to the price of that store's coin roll.
class ShopTutorial : public wc::Component {
public:
    int activateLevel = 8;
    AnimalType shopAnimalType = AnimalType::Gorilla;
    int subStoreIdx = -1;

    static ShopTutorial* current() { return current_.get(); }
    // "ShopTutor_Completed"; written without an immediate save.
    static bool Completed();
    static void setCompleted(bool on);
    // Called by the level cycle on a win, before the level counter rises.
    static void OnLevelComplete();
    // A tutorial exists and runs.
    static bool IsActive() { return current_ && current_->isTutorActive_; }
    static void resetStatics();

    bool isTutotPart1() const { return isTutotPart1_; }
    bool isTutotPart2() const { return isTutotPart2_; }

    // A completed tutorial removes itself; otherwise, at its level, it runs after the first
    // frame (so the shop, the HUD and the start screen are up).
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void onLevelComplete();
    wc::Routine startAfterFirstFrame();
    static void show(const wc::Ref<wc::GameObject>& go, bool on) {
        if (go) go->setActive(on);
    }

    bool isTutorActive_ = false, isTutotPart1_ = false, isTutotPart2_ = false;
    wc::Ref<wc::GameObject> tutorPart1_, tutorPart2_;

    static inline wc::Ref<ShopTutorial> current_;
    static inline int completed_ = -1;  // -1: not read yet
};

}  // namespace game
