#include "engine/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"

namespace wc {
namespace {

// Opens the log for appending, rotating it first when it has reached the limit. -1 and
// `problem` set when it cannot be opened as a regular file.
int openForAppend(const std::string& file, const std::string& rotated, std::string& problem) {
    for (int pass = 0; pass < 2; ++pass) {
        int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = std::strerror(errno);
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            problem = "not a regular file";
            ::close(fd);
            return -1;
        }
        if (st.st_size < AnalyticsLog::kRotateBytes || pass == 1) return fd;
        ::close(fd);
        if (::rename(file.c_str(), rotated.c_str()) != 0) {
            problem = std::string("cannot rotate: ") + std::strerror(errno);
            return -1;
        }
    }
    return -1;
}

// True when the file ends in the middle of a line: a writer was killed mid-write.
bool endsTorn(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

void readLines(const std::string& file, std::vector<nlohmann::ordered_json>& out) {
    std::string text = AtomicFile::read(file).value_or("");
    // The part after the last newline is a torn line, never a whole one.
    size_t end = text.rfind('\n');
    if (end == std::string::npos) return;
    std::istringstream in(text.substr(0, end + 1));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
}

// Runs on the writer thread: the lines in one write, synced before the next job.
bool writeLines(const std::string& dir, const std::string& file, const std::string& rotated,
                const std::vector<nlohmann::ordered_json>& lines) {
    std::string problem = "cannot create the folder";
    int fd = AtomicFile::ensureDir(dir) ? openForAppend(file, rotated, problem) : -1;
    bool ok = fd >= 0;
    if (ok) {
        // A torn line from a killed writer is ended first, so it never swallows ours.
        std::string text = endsTorn(fd) ? "\n" : "";
        for (auto& l : lines) text += l.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
        const char* data = text.data();
        size_t left = text.size();
        while (ok && left > 0) {
            ssize_t n = ::write(fd, data, left);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            ok = n > 0;
            if (ok) {
                data += n;
                left -= size_t(n);
            }
        }
        if (!ok) problem = std::strerror(errno);
        if (ok && ::fdatasync(fd) != 0) {
            ok = false;
            problem = std::strerror(errno);
        }
        ::close(fd);
    }
    if (!ok)
        Log::error("analytics: cannot write " + file + " (" + problem + "); " + std::to_string(lines.size()) +
                   " lines lost");
    return ok;
}

}  // namespace

std::string AnalyticsLog::path() { return Engine::dataDir() + "/analytics.jsonl"; }
std::string AnalyticsLog::rotatedPath() { return Engine::dataDir() + "/analytics.1.jsonl"; }

bool AnalyticsLog::append(const std::vector<nlohmann::ordered_json>& lines) {
    if (lines.empty()) return true;
    bool failed = FileWriter::lastFailed(path());
    FileWriter::append(path(), [dir = Engine::dataDir(), file = path(), rotated = rotatedPath(), lines] {
        return writeLines(dir, file, rotated, lines);
    });
    written_.insert(written_.end(), lines.begin(), lines.end());
    return !failed;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::read() {
    FileWriter::wait();
    std::vector<nlohmann::ordered_json> out;
    readLines(rotatedPath(), out);
    readLines(path(), out);
    return out;
}

}  // namespace wc
