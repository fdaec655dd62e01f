/*
 * Loads and stores whole JSON objects. loadObject() waits for a queued write, reads, optionally
 * marks bad bytes and parses; a missing file gives an empty object at once, while other problems
 * go through keepAside() and a log line first. write() creates the folder before it hands the text
 * to AtomicFile.
 */
#include "engine/save/JsonFile.h"

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileWriter.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {

namespace fs = std::filesystem;

std::string JsonFile::keepAside(const std::string& path) {
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        std::string aside = path + ".bad" + (i == 0 ? std::string() : std::to_string(i));
        // A rename can replace an existing target, so names already taken are skipped to keep
        // earlier copies.
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

std::string JsonFile::markInvalidUtf8(const std::string& text, int& replaced) {
    replaced = 0;
    std::string out;
    out.reserve(text.size());
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text counts as bad.
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    for (size_t i = 0; i < text.size();) {
        unsigned c = byte(i);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0;
        for (size_t k = 1; ok && k < len; ++k) ok = (byte(i + k) & 0xC0) == 0x80;
        if (ok && len == 2) ok = c >= 0xC2;  // overlong
        if (ok && len == 3) {
            unsigned c1 = byte(i + 1);
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
        }
        if (ok && len == 4) {
            unsigned c1 = byte(i + 1);
            // Rules out overlong forms after F0 and code points above U+10FFFF.
            ok = c <= 0xF4 && !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!ok) {
            out += kBadByteMark;
            ++replaced;
            // Only one byte is skipped, so a good character right after a broken sequence
            // survives: E2 82 41 becomes two marks and "A".
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    return out;
}

nlohmann::json JsonFile::loadObject(const std::string& path, bool markBadBytes) {
    FileWriter::waitFor(path);  // a save still queued is read back as written
    AtomicFile::removeStaleTemps(path);
    std::string text, problem;
    if (!JsonLoad::readBytes(path, text, problem) && problem == "missing") return nlohmann::json::object();
    nlohmann::json data;
    if (problem.empty()) {
        int replaced = 0;
        if (markBadBytes) text = markInvalidUtf8(text, replaced);
        // Valid JSON such as a bare list is refused too, since callers look up keys in the result.
        if (JsonLoad::parse(text, data, problem) && !data.is_object()) problem = "not a JSON object";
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
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !AtomicFile::ensureDir(parent.string())) {
        Log::error(path + ": cannot create its folder");
        return false;
    }
    return AtomicFile::write(path, text + "\n");
}

}  // namespace wc
