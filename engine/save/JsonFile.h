#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// A JSON object kept in one file of the data folder, written crash-safely. A missing
// file reads as an empty object; a corrupt or unreadable one is logged, moved aside
// (so nothing is lost for good) and reads as empty too.
class JsonFile {
public:
    // With `markBadBytes`, bytes that are not UTF-8 become kBadByteMark instead of making
    // the whole file unreadable, so the reader can drop just the values holding them.
    static nlohmann::json loadObject(const std::string& path, bool markBadBytes = false);
    static constexpr const char* kBadByteMark = "\xEF\xBF\xBF";  // U+FFFF, a noncharacter
    // `text` with every byte that is not part of valid UTF-8 replaced by kBadByteMark;
    // the count of replaced bytes goes to `replaced`.
    static std::string markInvalidUtf8(const std::string& text, int& replaced);
    // False (and one log line) when the file cannot be written.
    static bool write(const std::string& path, const nlohmann::json& data);
    // Renames a bad file to the first free "<path>.bad", "<path>.bad1", ...; returns the
    // new name, or "" when it could not be moved.
    static std::string keepAside(const std::string& path);
};

}  // namespace wc
