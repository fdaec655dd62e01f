#pragma once
#include "engine/core/Component.h"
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
    static void resetStatics();

    void onCreate() override { current_.reset(this); }

private:
    void onLevelComplete();

    static inline wc::Ref<ShopTutorial> current_;
    static inline int completed_ = -1;  // -1: not read yet
};

}  // namespace game
