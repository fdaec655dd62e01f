/*
 * Polls the particles from a routine started on each enable, until `ps` is gone.
 */
#include "game/util/VFXManagerPSHandler.h"

namespace game {

void VFXManagerPSHandler::onEnable() { startRoutine(CheckIfAlive()); }

wc::Routine VFXManagerPSHandler::CheckIfAlive() {
    while (ps) {
        co_await wc::wait::seconds(0.5f);
        // `ps` is tested again because it can be destroyed during the wait.
        if (ps && !ps->isAlive(true) && endCallback) endCallback(this);
    }
}

}  // namespace game
