#include "game/screens/ForcedBeesModePopup.h"

#include "engine/save/Prefs.h"
#include "engine/ui/Button.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
// Shared with the bees offer window, whose free offer is gone once this is set.
const char* const kShowedKey = "BeesWindowShowed";
}  // namespace

void ForcedBeesModePopup::onCreate() {
    if (wc::Button* ok = GameObjectHelper::getChildComponentByName<wc::Button>(gameObject(), "OkBtn"))
        ok->onClick().addListener([] { Close(true); });
    registerWindow();
}

void ForcedBeesModePopup::onOpened() {
    if (!wc::Prefs::hasKey(kShowedKey)) wc::Prefs::setInt(kShowedKey, 1);
}

}  // namespace game
