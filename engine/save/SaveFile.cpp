#include "engine/save/SaveFile.h"

#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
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

// The writer thread gets a copy: later changes go in a later write.
void flush() {
    FileWriter::replace(SaveFile::filePath(), [path = SaveFile::filePath(), copy = data()] { return JsonFile::write(path, copy); });
}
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
    // In the writer's order, in place of a save still queued.
    FileWriter::replace(filePath(), [path = filePath()] {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) Log::error(path + ": cannot delete: " + ec.message());
        return !ec;
    });
    cache() = nlohmann::json::object();
}

}  // namespace wc
