#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// A JSON picture of the run (for --dump and tests): loaded scenes with their object
// trees, plus sections that modules and the game add (saves, analytics, characters...).
class Dump {
public:
    static void addSection(const std::string& name, std::function<nlohmann::json()> fn);
    static nlohmann::json state();
    // Written atomically; false (and one log line) on failure.
    static bool writeFile(const std::string& path);
};

}  // namespace wc
