#include "engine/save/SaveFile.h"

#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/JsonFile.h"

namespace wc {

namespace {
// The file's content, read on first use in a run.
std::optional<nlohmann::json>& cache() {
    static std::optional<nlohmann::json> c;
    return c;
}

nlohmann::json& data() {
    auto& c = cache();
    if (!c) {
        SaveFile::install();
        c = JsonFile::loadObject(SaveFile::filePath());
    }
    return *c;
}

void flush() { JsonFile::write(SaveFile::filePath(), data()); }
}  // namespace

void SaveFile::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::onRunReset("savefile", [] { cache().reset(); });
}

std::string SaveFile::filePath() { return Engine::dataDir() + "/savefile.json"; }

void SaveFile::put(const std::string& key, nlohmann::json value) {
    data()[key] = std::move(value);
    flush();
}

const nlohmann::json* SaveFile::find(const std::string& key) {
    auto& d = data();
    auto it = d.find(key);
    return it == d.end() ? nullptr : &*it;
}

bool SaveFile::exists(const std::string& key) { return find(key) != nullptr; }

void SaveFile::deleteKey(const std::string& key) {
    if (data().erase(key) > 0) flush();
}

void SaveFile::deleteFile() {
    std::error_code ec;
    std::filesystem::remove(filePath(), ec);
    if (ec) Log::error(filePath() + ": cannot delete: " + ec.message());
    cache() = nlohmann::json::object();
}

}  // namespace wc
