#pragma once
#include <string>
#include <vector>

namespace game {

// The text helpers of the game's packed save strings and name lookups.
class TextTools {
public:
    // Every piece between separators, empty ones included: "a;;b" gives "a", "", "b".
    static std::vector<std::string> split(const std::string& s, char sep);
    static bool startsWith(const std::string& s, const std::string& prefix) {
        return s.compare(0, prefix.size(), prefix) == 0;
    }
};

}  // namespace game
