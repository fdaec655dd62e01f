#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// The parsed content/Resources/<key>.json and its path; nullopt when the file is
// missing (the asset system reports that) or, with one log line, not valid JSON.
struct ResourceJson {
    std::string file;
    nlohmann::json data;
    static std::optional<ResourceJson> read(const std::string& key, const char* what);
};

}  // namespace wc
