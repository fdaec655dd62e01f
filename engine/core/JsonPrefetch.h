#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// Reads and parses content files ahead on a worker thread, so the frame that loads a
// scene finds its files parsed. After each file the worker takes the content files its
// strings name ("Levels/Kit/Tree", "Assets/Resources/Levels/Level1.prefab": any string
// naming a file under Resources with ".json"), depth first, in the order they appear.
// JsonLoad::readFile takes a file from here when it is unchanged on disk since; a file the
// worker has not finished is read as usual, never waited for. The worker logs
// nothing: a file it cannot read or parse is left to the ordinary read, which reports it.
class JsonPrefetch {
public:
    // Queues `file` (absolute) ahead of what is already waiting. `resources` is the
    // content's Resources folder, where named files are looked for.
    static void start(const std::string& file, const std::string& resources);
    // True with `out` set when `path` was parsed ahead and is unchanged.
    static bool take(const std::string& path, nlohmann::json& out);
    // Stops the work in hand and drops what was not taken (run resets).
    static void reset();
};

}  // namespace wc
