#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/FileWriter.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {
namespace {

std::string randomHex() {
    unsigned char b[8] = {};
    if (::getrandom(b, sizeof b, 0) != ssize_t(sizeof b)) {
        // No entropy source: time and address still make a clash unlikely, and O_EXCL
        // makes one harmless.
        uint64_t x = uint64_t(::time(nullptr)) * 6364136223846793005ull ^ uint64_t(reinterpret_cast<uintptr_t>(&b));
        std::memcpy(b, &x, sizeof b);
    }
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The writer's pid from "<name>.tmp<pid>" (older writers) or "<name>.tmp<pid>.<hex>";
// 0 when `name` is not a temporary of that file.
pid_t tempOwner(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string rest = name.substr(prefix.size());
    size_t dot = rest.find('.');
    std::string pid = rest.substr(0, dot);
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return 0;
    if (dot != std::string::npos) {
        std::string hex = rest.substr(dot + 1);
        if (hex.empty() || hex.find_first_not_of("0123456789abcdef") != std::string::npos) return 0;
    }
    return pid_t(std::stol(pid));
}

// A writer that died: its pid is gone (or is this process, which holds no unlocked
// temporary) and no one holds the file's lock. The pid check keeps a cleaner off a
// live writer's file in the moment between its open and its lock.
bool ownerGone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

void cleanOnce(const std::string& path) {
    // Kept to the end of the process: the writer thread may still write during exit.
    static auto* m = new std::mutex;
    static auto* done = new std::set<std::string>;
    {
        std::lock_guard<std::mutex> lock(*m);
        if (!done->insert(path).second) return;
    }
    AtomicFile::removeStaleTemps(path);
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::ensureDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
}

bool AtomicFile::write(const std::string& path, const std::string& text) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::error("write " + path + ": not a regular file; left as it is");
        return false;
    }
    cleanOnce(path);
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + ".tmp" + std::to_string(::getpid()) + "." + randomHex();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::error("write " + path + ": " + std::strerror(errno));
        return false;
    }
    // Held until the temporary is gone: a cleaner that can take it knows the writer died.
    ::flock(fd, LOCK_EX);
    auto fail = [&](const std::string& what) {
        Log::error(what + " " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    };
    if (!writeAll(fd, text)) return fail("write");
    if (::fsync(fd) != 0) return fail("flush");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    ::close(fd);
    // Make the rename itself durable.
    std::filesystem::path p(path);
    std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void AtomicFile::removeStaleTemps(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        pid_t owner = tempOwner(it->path().filename().string(), prefix);
        if (owner <= 0 || !ownerGone(owner)) continue;
        std::string file = it->path().string();
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (S_ISREG(st.st_mode)) {
            int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            bool dead = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (dead) ::unlink(file.c_str());
            ::close(fd);
        } else {
            ::unlink(file.c_str());  // a link or node planted under a temporary's name
        }
    }
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
    FileWriter::waitFor(path);  // a write still queued is read back as written
    std::string text, problem;
    if (!JsonLoad::readBytes(path, text, problem)) return std::nullopt;
    return text;
}

}  // namespace wc
