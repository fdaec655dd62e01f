/*
 * Reads JSON files under fixed limits and turns failures into a status and one log line. readFile
 * chains the two steps: readBytes fetches the content of a regular file of bounded size, and parse
 * turns it into a value. Both report through a problem string, which readFile logs with the kind
 * of file and its path. guard gives a caller's own loading code the same ending when it throws.
 */
#include "engine/core/JsonLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace wc {

bool JsonLoad::readBytes(const std::string& path, std::string& out, std::string& problem) {
    out.clear();
    // Non-blocking so a FIFO or device named by mistake cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // readFile compares this exact word to tell an absent file from a bad one, so both places
        // must change together.
        problem = errno == ENOENT ? "missing" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "not a regular file";
        ::close(fd);
        return false;
    }
    if (st.st_size > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        ::close(fd);
        return false;
    }
    out.resize(size_t(st.st_size));
    size_t got = 0;
    // read may return less than asked, so it repeats until the size from fstat is reached. A file
    // that shrank meanwhile ends at n == 0 and the string is cut to what arrived; bytes added
    // after fstat are not read.
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    out.resize(got);
    ::close(fd);
    return true;
}

namespace {
// Whether brackets outside strings may nest to `limit` levels: a quick look, so that
// the usual file is parsed without the slower guarded parser.
bool nestsTo(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/') {
            return true;  // a comment may hide brackets or quotes: the guarded parser reads it
        } else if (c == '[' || c == '{') {
            if (++depth >= limit) return true;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take this below zero, but the parser rejects such text at
            // the first of them.
            --depth;
        }
    }
    return false;
}
}  // namespace

bool JsonLoad::parse(const std::string& text, nlohmann::json& out, std::string& problem) {
    const bool guarded = nestsTo(text, kMaxDepth);
    bool tooDeep = false;
    // The callback skips anything nested past the limit, so a hostile file costs no
    // memory for its deep part; the whole file is refused afterwards.
    auto cb = [&tooDeep](int depth, nlohmann::json::parse_event_t ev, nlohmann::json&) {
        // The outermost bracket has depth 0, so with kMaxDepth at 128 the depths 0 to 127 pass and
        // a 129th nested bracket sets tooDeep. nestsTo already answers true at the 128th, so a
        // file of exactly 128 levels takes the slower route and is still accepted.
        if ((ev == nlohmann::json::parse_event_t::object_start || ev == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        out = guarded ? nlohmann::json::parse(text, cb, false, true) : nlohmann::json::parse(text, nullptr, false, true);
    } catch (const std::exception& e) {
        problem = e.what();
        out = nlohmann::json();
        return false;
    }
    // Exceptions are switched off for syntax errors, which give a discarded value instead; empty
    // text ends here too.
    if (out.is_discarded()) {
        problem = "not valid JSON";
        out = nlohmann::json();
        return false;
    }
    if (tooDeep) {
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        out = nlohmann::json();
        return false;
    }
    return true;
}

JsonLoad::Result JsonLoad::readFile(const std::string& path, const std::string& what, bool missingIsError) {
    Result r;
    std::string text, problem;
    if (!readBytes(path, text, problem)) {
        r.status = problem == "missing" ? Status::Missing : Status::Bad;
        if (r.status == Status::Bad || missingIsError) Log::error(what + " " + path + ": " + (problem == "missing" ? "not found" : problem));
        return r;
    }
    if (!parse(text, r.value, problem)) {
        r.status = Status::Bad;
        Log::error(what + " " + path + ": " + problem);
        return r;
    }
    r.status = Status::Ok;
    return r;
}

bool JsonLoad::guard(const std::string& what, const std::string& file, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::error(what + " " + file + ": " + e.what());
    } catch (...) {
        Log::error(what + " " + file + ": failed to load");
    }
    return false;
}

}  // namespace wc
