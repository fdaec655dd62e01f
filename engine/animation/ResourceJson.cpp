/*
 * Resolves a resource key to its .json path, reads that file and returns both together, or nothing
 * when the read fails.
 */
#include "engine/animation/ResourceJson.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonLoad.h"

namespace wc {

std::optional<ResourceJson> ResourceJson::read(const std::string& key, const char* what) {
    ResourceJson r;
    r.file = Assets::resourceFile(key, ".json");
    auto read = JsonLoad::readFile(r.file, what);
    if (!read.ok()) return std::nullopt;
    r.data = std::move(read.value);
    return r;
}

}  // namespace wc
