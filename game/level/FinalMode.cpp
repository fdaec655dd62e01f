/*
 * Makes the latest created stage the one that the static accessors read.
 */
#include "game/level/FinalMode.h"

namespace game {

void FinalMode::onCreate() {
    ActionZone::onCreate();
    current_ = this;
}

}  // namespace game
