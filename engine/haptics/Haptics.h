#pragma once
#include <string>
#include <vector>

namespace wc {

enum class HapticKind { Light, Medium, Heavy, Selection, Success, Warning, Failure };

const char* hapticName(HapticKind k);  // "light", "medium", ...

struct HapticTick {
    HapticKind kind;
    int frame;
    float realtime;
};

// Short vibration ticks. The desktop has no motor: each tick given while haptics are on
// is recorded (tests read them) and logged at debug level; while off nothing happens.
class Haptics {
public:
    static void light() { play(HapticKind::Light); }
    static void medium() { play(HapticKind::Medium); }
    static void heavy() { play(HapticKind::Heavy); }
    static void selection() { play(HapticKind::Selection); }
    static void success() { play(HapticKind::Success); }
    static void warning() { play(HapticKind::Warning); }
    static void failure() { play(HapticKind::Failure); }
    static void play(HapticKind k);

    static bool enabled() { return enabled_; }
    static void setEnabled(bool on) { enabled_ = on; }

    static const std::vector<HapticTick>& played() { return played_; }
    static int count(HapticKind k);
    // On, nothing recorded: the start of a run.
    static void reset();

private:
    static inline bool enabled_ = true;
    static inline std::vector<HapticTick> played_;
};

}  // namespace wc
