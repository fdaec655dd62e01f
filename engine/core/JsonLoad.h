#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wc {

// The one way a file of JSON is read: content, saves, consent, input scripts, the build
// list. Directories, devices, unreadable or oversized files, bad JSON and nesting past the
// limit end as one log line naming the file; nothing throws out of it.
class JsonLoad {
public:
    // Deeper nesting than this is refused: writers, copies and loaders recurse per level.
    static constexpr int kMaxDepth = 128;
    // No file the game reads comes near this; a bigger one is damage or an attack.
    static constexpr long long kMaxFileBytes = 64ll << 20;

    enum class Status { Ok, Missing, Bad };
    struct Result {
        Status status = Status::Missing;
        nlohmann::json value;
        bool ok() const { return status == Status::Ok; }
    };

    // `what` names the kind of file in the line ("scene", "template", ...). A missing
    // file is silent unless `missingIsError`.
    static Result readFile(const std::string& path, const std::string& what, bool missingIsError = false);
    // Parses text with the same limits; `problem` gets the reason on failure.
    static bool parse(const std::string& text, nlohmann::json& out, std::string& problem);
    // Runs `fn` and turns an escaping exception into one line "<what> <file>: <reason>";
    // false then.
    static bool guard(const std::string& what, const std::string& file, const std::function<void()>& fn);
    // The raw bytes of a regular file of bounded size; false with `problem` set otherwise
    // ("missing" when it does not exist).
    static bool readBytes(const std::string& path, std::string& out, std::string& problem);
};

}  // namespace wc
