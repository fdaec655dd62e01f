/*
 * Records haptic ticks in memory in place of vibrating, stamped with the frame and real time at
 * which they were asked for.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wc {

const char* hapticName(HapticKind k) {
    switch (k) {
        case HapticKind::Light: return "light";
        case HapticKind::Medium: return "medium";
        case HapticKind::Heavy: return "heavy";
        case HapticKind::Selection: return "selection";
        case HapticKind::Success: return "success";
        case HapticKind::Warning: return "warning";
        case HapticKind::Failure: return "failure";
    }
    return "?";
}

void Haptics::play(HapticKind k) {
    if (!enabled_) return;
    played_.push_back({k, Time::frameCount(), Time::realtimeSinceStartup()});
    Log::debug(std::string("haptics: ") + hapticName(k));
}

int Haptics::count(HapticKind k) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& t : played_) n += t.kind == k;
    return n;
}

// Also turns haptics back on, so a setEnabled(false) does not outlast the reset.
void Haptics::reset() {
    enabled_ = true;
    played_.clear();
}

}  // namespace wc
