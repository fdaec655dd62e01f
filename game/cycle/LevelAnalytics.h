#pragma once

namespace game {

// The level's reports to both analytics services. Every level event is followed by a
// flush of the event service; the late report of an unfinished level goes to the event
// service only.
class LevelAnalytics {
public:
    enum class Result { Win, Lose, Restart };

    // "level_start" with a progression start event; `levelCount` is the number of level
    // starts this one included.
    static void reportStart(int levelCount);
    // "level_finish" with a progression complete (win) or fail (lose, restart) event;
    // "time" is the whole real seconds since `levelStartTime`.
    static void reportFinish(Result result, int progress, float levelStartTime);
    // The level the previous run left started but unfinished, with the values stored at
    // its last pause, resume or quit.
    static void reportGameClosed();
};

}  // namespace game
