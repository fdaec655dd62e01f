#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace wc {

// Timed pointer events from a file (--input FILE), fed into Input like real touches.
// The file is a JSON list of {"frame": N | "time": seconds, "type": "down" | "move" |
// "up", "x": px, "y": px, "id": finger (optional, 0)}. Positions are screen pixels from
// the TOP-left corner (as in a screenshot); they are turned into the engine's bottom-left
// origin when fed. "frame" N is fed at the start of frame N (Time::frameCount, from 1);
// "time" at the first frame whose real time (the virtual clock when headless) reaches it.
class InputScript {
public:
    // False with a one-line reason in `error` when the file or an event is malformed;
    // the script is then left empty.
    static bool load(const std::string& file, std::string& error);
    static bool parse(const nlohmann::json& events, std::string& error);
    // Feeds the events that are due; the input system calls it at every frame's start.
    static void feedDue();
    static void clear();
    static int remaining() { return int(events_.size() - next_); }

private:
    struct Event {
        int frame;      // -1 when timed
        double time;
        PointerEventType type;
        int id;
        float x, y;
        bool fed;
    };
    static inline std::vector<Event> events_;
    static inline size_t next_ = 0;
};

}  // namespace wc
