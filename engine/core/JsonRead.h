#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace wc {

// Reads an optional member of a JSON object without throwing: a missing or null member
// leaves `out` as it is; one of the wrong type leaves it too, sets `error` and returns
// false, so data loaders can report the file and fall back.
template <class T> bool readMember(const nlohmann::json& obj, const char* key, T& out, std::string& error) {
    if (!obj.is_object()) return true;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    bool ok;
    const char* kind;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
        kind = "true or false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        ok = it->is_number();
        kind = "a number";
    } else {
        static_assert(std::is_same_v<T, std::string>, "bool, number or string");
        ok = it->is_string();
        kind = "a string";
    }
    if (!ok) {
        error = std::string("\"") + key + "\" must be " + kind;
        return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace wc
