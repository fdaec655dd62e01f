/*
 * Keeps typed values in one map that is loaded on first use and written back as a whole. Access
 * goes through values(), which registers the hooks and parses the file when the store is empty.
 * Changes set the dirty flag, and save() queues a write when it is set or the last write failed. A
 * run reset swaps in an empty store, so the next access reads the file again.
 */
#include "engine/save/Prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/save/JsonFile.h"

namespace wc {

namespace {
using Value = std::variant<int, float, std::string>;
// The order must match the alternatives of Value: save() picks the section by the variant's index,
// and parse() picks the type by the section's position.
const char* const kSections[] = {"ints", "floats", "strings"};

struct Store {
    std::optional<std::map<std::string, Value>> values;  // empty until first use
    std::string path;
    bool dirty = false;
};

Store& store() {
    static Store s;
    return s;
}

bool fitsInt(const nlohmann::json& v) {
    // Unsigned values are tested first because a huge one would turn negative as int64_t: 2^64 - 1
    // would become -1 and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    int64_t n = v.get<int64_t>();
    return n >= INT32_MIN && n <= INT32_MAX;
}

bool fitsFloat(const nlohmann::json& v) {
    // Compared as a double, since a value like 1e39 is finite here but too large for a float.
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}

bool marked(const std::string& s) { return s.find(JsonFile::kBadByteMark) != std::string::npos; }

// File layout: {"ints": {...}, "floats": {...}, "strings": {...}}, each key in one of them.
// A key or string holding bytes that were not UTF-8 is dropped on its own.
std::map<std::string, Value> parse(const nlohmann::json& data, const std::string& path) {
    std::map<std::string, Value> out;
    int skipped = 0, damaged = 0;
    // A key that is valid in two sections ends up with the later section's value.
    for (size_t i = 0; i < 3; ++i) {
        auto it = data.find(kSections[i]);
        if (it == data.end()) continue;
        if (!it->is_object()) {
            ++skipped;
            continue;
        }
        for (auto& [k, v] : it->items()) {
            // Tested first, so a damaged entry is not also counted as the wrong kind. The
            // is_string() check must precede get(), which throws for other types.
            if (marked(k) || (v.is_string() && marked(v.get<std::string>()))) ++damaged;
            else if (i == 0 && v.is_number_integer() && fitsInt(v)) out[k] = v.get<int>();
            else if (i == 1 && v.is_number() && fitsFloat(v)) out[k] = v.get<float>();
            else if (i == 2 && v.is_string()) out[k] = v.get<std::string>();
            else ++skipped;
        }
    }
    if (skipped > 0) Log::warn(path + ": skipped " + std::to_string(skipped) + " entries of the wrong kind or range");
    if (damaged > 0) Log::warn(path + ": dropped " + std::to_string(damaged) + " entries holding bytes that are not UTF-8");
    return out;
}

std::map<std::string, Value>& values() {
    Store& s = store();
    if (!s.values) {
        Prefs::install();
        s.path = Prefs::filePath();
        s.values = parse(JsonFile::loadObject(s.path, true), s.path);
        s.dirty = false;
    }
    return *s.values;
}

void set(const std::string& key, Value v) {
    auto& m = values();
    auto it = m.find(key);
    // Variants are equal only if their types match too, so setting float 1 over int 1 counts as a
    // change and replaces the int.
    if (it != m.end() && it->second == v) return;
    m[key] = std::move(v);
    store().dirty = true;
}

template <class T> T get(const std::string& key, const T& def) {
    auto& m = values();
    auto it = m.find(key);
    if (it == m.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

void Prefs::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Application::addFlushHook([] { Prefs::save(); });
    Engine::onRunReset("prefs", [] { store() = Store{}; });
}

std::string Prefs::filePath() { return Engine::dataDir() + "/prefs.json"; }

int Prefs::getInt(const std::string& key, int def) { return get<int>(key, def); }
float Prefs::getFloat(const std::string& key, float def) { return get<float>(key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) { return get<std::string>(key, def); }
void Prefs::setInt(const std::string& key, int value) { set(key, value); }
void Prefs::setFloat(const std::string& key, float value) { set(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) { set(key, value); }
// True for a value of any type, so a getter of another type can still return its default.
bool Prefs::hasKey(const std::string& key) { return values().count(key) > 0; }

void Prefs::deleteKey(const std::string& key) {
    if (values().erase(key) > 0) store().dirty = true;
}

void Prefs::deleteAll() {
    if (values().empty()) return;
    values().clear();
    store().dirty = true;
}

bool Prefs::save() {
    Store& s = store();
    // Nothing was read or set in this run, so there is nothing to write.
    if (!s.values) return true;
    // A write that failed is tried again even when nothing changed since.
    bool failed = FileWriter::lastFailed(s.path);
    if (!s.dirty && !failed) return true;
    nlohmann::json data;
    // All three sections are written even when empty, as after deleteAll().
    for (const char* sec : kSections) data[sec] = nlohmann::json::object();
    for (auto& entry : *s.values) {
        size_t i = entry.second.index();
        std::visit([&](auto& x) { data[kSections[i]][entry.first] = x; }, entry.second);
    }
    // The job owns its path and data, so later changes or a run reset cannot alter what it writes.
    FileWriter::replace(s.path, [path = s.path, data = std::move(data)] { return JsonFile::write(path, data); });
    // Cleared once the write is queued, not when it is done; a failure is picked up by
    // lastFailed() in the next save.
    s.dirty = false;
    return !failed;
}

nlohmann::json Prefs::snapshot() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& entry : values()) std::visit([&](auto& x) { out[entry.first] = x; }, entry.second);
    return out;
}

}  // namespace wc
