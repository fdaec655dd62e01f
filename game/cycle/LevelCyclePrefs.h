#pragma once
#include <string>

namespace game {

// Values of the level cycle kept straight in the preference store (no cache): the report
// owed for a started level, what that level looked like when the app last paused or quit,
// and the revives since the last win.
class LevelCyclePrefs {
public:
    // 1 from a level's start until its finish has been reported.
    static bool needSendLevelFinishEvent();
    static void setNeedSendLevelFinishEvent(bool need);

    static int progressPercOnExit();
    static void setProgressPercOnExit(int percent);
    // Whole seconds since the level start, kept as a float.
    static float timeOnExit();
    static void setTimeOnExit(float seconds);
    // Absent: the level type of the moment of reading.
    static std::string typeOnExit();
    static void setTypeOnExit(const std::string& type);

    // Revives since the last win, across losses, restarts and runs.
    static int curNumRevives();
    static void setCurNumRevives(int n);
};

}  // namespace game
