#include "engine/animation/ResourceJson.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace wc {

std::optional<ResourceJson> ResourceJson::read(const std::string& key, const char* what) {
    ResourceJson r;
    r.file = Assets::resourceFile(key, ".json");
    std::ifstream in(r.file);
    if (!in) return std::nullopt;
    r.data = nlohmann::json::parse(in, nullptr, false, true);
    if (r.data.is_discarded()) {
        Log::error(std::string(what) + " " + r.file + ": not valid JSON");
        return std::nullopt;
    }
    return r;
}

}  // namespace wc
