/*
 * Cuts a string at a separator: n separators give n + 1 pieces, so an empty string gives one empty
 * piece.
 */
#include "game/util/TextTools.h"

namespace game {

std::vector<std::string> TextTools::split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        // On the last piece `at` is npos, and substr cuts the oversized count at the string's end.
        out.push_back(s.substr(start, at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace game
