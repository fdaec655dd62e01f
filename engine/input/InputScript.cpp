/*
 * Replays pointer events from a JSON list. load() reads and parses the text, parse() checks each
 * event and sorts the list, and feedDue() passes what has come due to Input's queue. The list is
 * replaced only once the whole script has proved valid, and it is cleared first, so a failed load
 * leaves no events behind.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Time.h"

namespace wc {

namespace {
// False for a missing key, a non-number or a non-finite value; out may already be overwritten in
// the last case.
bool number(const nlohmann::json& e, const char* key, double& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}
}  // namespace

bool InputScript::load(const std::string& file, std::string& error) {
    clear();
    std::string text, problem;
    nlohmann::json j;
    if (!JsonLoad::readBytes(file, text, problem)) {
        error = file + ": " + (problem == "missing" ? "not found" : problem);
        return false;
    }
    if (!JsonLoad::parse(text, j, problem)) {
        error = file + ": " + problem;
        return false;
    }
    bool parsed = false;
    // The guard's result and parse()'s own are kept apart: a failed guard gets a general message,
    // while a rejected event keeps the reason parse() wrote, with the file name put in front.
    if (!JsonLoad::guard("input script", file, [&] { parsed = parse(j, error); })) {
        error = file + ": unreadable events";
        return false;
    }
    if (!parsed) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

bool InputScript::parse(const nlohmann::json& j, std::string& error) {
    clear();
    if (!j.is_array()) {
        error = "expected a JSON list of pointer events";
        return false;
    }
    std::vector<Event> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string where = "event " + std::to_string(i);
        if (!e.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Event ev{-1, 0, PointerEventType::Down, 0, 0, 0, false};
        bool hasFrame = e.contains("frame"), hasTime = e.contains("time");
        // Equal flags mean both keys or neither, and both cases are refused.
        if (hasFrame == hasTime) {
            error = where + " needs exactly one of \"frame\" and \"time\"";
            return false;
        }
        if (hasFrame) {
            // The range is checked as long long before the narrowing to int below, so a huge frame
            // number is refused rather than wrapped.
            if (!e["frame"].is_number_integer() || e["frame"].get<long long>() < 0 || e["frame"].get<long long>() > 100000000) {
                error = where + ": \"frame\" must be a whole number from 0";
                return false;
            }
            ev.frame = int(e["frame"].get<long long>());
        } else if (!number(e, "time", ev.time) || ev.time < 0) {
            error = where + ": \"time\" must be a number of seconds from 0";
            return false;
        }
        std::string type = e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
        if (type == "down") ev.type = PointerEventType::Down;
        else if (type == "move") ev.type = PointerEventType::Move;
        else if (type == "up") ev.type = PointerEventType::Up;
        else {
            error = where + ": \"type\" must be \"down\", \"move\" or \"up\"";
            return false;
        }
        double x = 0, y = 0;
        if (!number(e, "x", x) || !number(e, "y", y)) {
            error = where + " needs numeric \"x\" and \"y\"";
            return false;
        }
        ev.x = float(x);
        ev.y = float(y);
        if (e.contains("id")) {
            if (!e["id"].is_number_integer()) {
                error = where + ": \"id\" must be a whole number";
                return false;
            }
            ev.id = e["id"].get<int>();
        }
        out.push_back(ev);
    }
    // Due order: frame events by frame, then timed ones by time; file order among equals.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) {
        // Frame 5, time 0.2 and frame 3 sort to 3, 5, 0.2. The stable sort matters for a down and
        // an up on the same frame, which must keep their file order.
        if ((a.frame < 0) != (b.frame < 0)) return a.frame >= 0;
        return a.frame >= 0 ? a.frame < b.frame : a.time < b.time;
    });
    events_ = std::move(out);
    next_ = 0;
    return true;
}

void InputScript::feedDue() {
    int frame = Time::frameCount();
    double now = Time::realtimeAsDouble();
    float h = float(Application::screenHeight());
    // Frame events and timed events are two sorted runs; feed what is due of both.
    for (size_t i = next_; i < events_.size(); ++i) {
        // A pending frame event must not hold back the timed ones behind it, so the loop skips it
        // instead of stopping. With frame 3, frame 90 and time 0.5, at frame 31 and 0.5 s the
        // first and last are fed; next_ then stops at frame 90, and the fed flag keeps the timed
        // event from being sent twice.
        Event& e = events_[i];
        if (e.fed) continue;
        // The small margin lets a time be met when the clock's sum falls short by rounding.
        bool due = e.frame >= 0 ? e.frame <= frame : e.time <= now + 1e-9;
        if (!due) continue;
        // Flips y to the bottom-left origin: on a screen 1080 high, y 100 becomes 980. The height
        // is read at feeding time, so a resize before then is respected.
        Input::feedPointer(e.type, e.id, {e.x, h - e.y});
        e.fed = true;
    }
    while (next_ < events_.size() && events_[next_].fed) ++next_;
}

void InputScript::clear() {
    events_.clear();
    next_ = 0;
}

}  // namespace wc
