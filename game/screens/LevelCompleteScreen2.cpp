#include "game/screens/LevelCompleteScreen2.h"

#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/cycle/GameController.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
const char* const kDiamondsKey = "LCSCollected_NumDiamonds2";
}

int LevelCompleteScreen2::collectedDiamonds() {
    if (collectedDiamonds_ < 0) collectedDiamonds_ = wc::Prefs::getInt(kDiamondsKey, 0);
    return collectedDiamonds_;
}

void LevelCompleteScreen2::setCollectedDiamonds(int num) {
    collectedDiamonds_ = num;
    wc::Prefs::setInt(kDiamondsKey, num);
    wc::Prefs::save();
}

void LevelCompleteScreen2::addColectedDiamonds(int num) { setCollectedDiamonds(collectedDiamonds() + num); }

void LevelCompleteScreen2::onCreate() {
    registerWindow();
    wc::GameObject* next = GameObjectHelper::getChildByNamePrefix(gameObject(), "NextBtn");
    if (wc::Button* b = next ? next->getComponent<wc::Button>() : nullptr)
        b->onClick().addListener([] {
            if (GameController* gc = GameController::current()) gc->onFSClose();
        });
}

void LevelCompleteScreen2::onOpened() { wc::Tweens::delayedCall(0.2f, [] { VibrationController::Light(); }); }

}  // namespace game
