/*
 * Ties the haptics state to the engine's run reset and to the state dump.
 */
#include "engine/haptics/HapticsModule.h"

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

namespace wc {

void installHaptics() {
    Engine::onRunReset("haptics", [] { Haptics::reset(); });
    Dump::addSection("haptics", [] {
        nlohmann::json ticks = nlohmann::json::array();
        // Only kind and frame are written; the tick's real time stays out of the dump.
        for (auto& t : Haptics::played()) ticks.push_back({{"kind", hapticName(t.kind)}, {"frame", t.frame}});
        return nlohmann::json{{"enabled", Haptics::enabled()}, {"ticks", ticks}};
    });
}

}  // namespace wc
