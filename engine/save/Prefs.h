#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wc {

// The preference store: int, float and string values by key. Values live in memory and
// reach "prefs.json" in the data folder on save() and when the application pauses or
// quits. The three types stay apart: reading a key as another type than it was set
// with gives the default. Works without installSave(); the first use loads the file.
class Prefs {
public:
    static int getInt(const std::string& key, int def = 0);
    static float getFloat(const std::string& key, float def = 0);
    static std::string getString(const std::string& key, const std::string& def = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    // Hands the file's new content to the writer thread when anything changed (it is on
    // disk once FileWriter::wait() or a pause or quit returns). False when the last write
    // of the file failed; this save tries it again.
    static bool save();

    static std::string filePath();
    // Every key with its value (ints and floats as JSON numbers), for dumps.
    static nlohmann::json snapshot();
    // Registers the flush on pause and quit and the run reset; idempotent.
    static void install();
};

}  // namespace wc
