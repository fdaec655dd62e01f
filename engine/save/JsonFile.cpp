#include "engine/save/JsonFile.h"

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace wc {

namespace fs = std::filesystem;

std::string JsonFile::keepAside(const std::string& path) {
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        std::string aside = path + ".bad" + (i == 0 ? std::string() : std::to_string(i));
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

nlohmann::json JsonFile::loadObject(const std::string& path) {
    AtomicFile::removeStaleTemps(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return nlohmann::json::object();
    std::optional<std::string> text = AtomicFile::read(path);
    std::string problem;
    nlohmann::json data;
    if (!text) {
        problem = "unreadable";
    } else {
        data = nlohmann::json::parse(*text, nullptr, false);
        if (data.is_discarded()) problem = "not valid JSON";
        else if (!data.is_object()) problem = "not a JSON object";
    }
    if (problem.empty()) return data;
    std::string aside = keepAside(path);
    Log::error(path + ": " + problem + "; " + (aside.empty() ? "could not move it aside" : "kept as " + aside) +
               ", starting empty");
    return nlohmann::json::object();
}

bool JsonFile::write(const std::string& path, const nlohmann::json& data) {
    // Invalid UTF-8 in a string would make dump() throw; its bad bytes are replaced.
    std::string text = data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return AtomicFile::write(path, text + "\n");
}

}  // namespace wc
