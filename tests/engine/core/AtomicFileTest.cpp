/*
 * These tests check what AtomicFile leaves on disk: refused targets stay as they were, missing
 * folders are not made, and temporaries of ended writers are swept while a locked one stays. Files
 * are made directly in the test's data folder, then a write is run, and the folder and the problem
 * log are inspected.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public EngineTest {
protected:
    std::string at(const std::string& name) const { return dataDir() + "/" + name; }
    std::vector<std::string> temps() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    // The pid of a process that has already ended.
    static pid_t deadPid() {
        // The child leaves through _exit so that it runs none of the test program's exit handlers.
        // The parent then waits for it, because an unreaped child would still hold its pid.
        pid_t p = fork();
        if (p == 0) _exit(0);
        int status = 0;
        waitpid(p, &status, 0);
        return p;
    }
};

TEST_F(AtomicFileTest, NonRegularTargetsAreRefusedAndLeftAlone) {
    fs::create_directory(at("dir"));
    std::ofstream(at("real")) << "keep";
    fs::create_symlink(at("real"), at("link"));
    for (const char* target : {"dir", "link"}) {
        // Counting before each write shows that every refusal adds exactly one line, rather than
        // one line for both.
        size_t before = problems().size();
        EXPECT_FALSE(AtomicFile::write(at(target), "new"));
        ASSERT_EQ(problems().size(), before + 1) << target;
        EXPECT_NE(problems().back().find("not a regular file"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(at("dir")));
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(*AtomicFile::read(at("real")), "keep");
    EXPECT_FALSE(AtomicFile::write("/dev/null", "x"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(temps().empty());
}

TEST_F(AtomicFileTest, MissingFoldersAreNotCreated) {
    EXPECT_FALSE(AtomicFile::write(at("no/such/dir/out.json"), "{}"));
    EXPECT_FALSE(fs::exists(at("no")));
    EXPECT_EQ(problems().size(), 1u);
}

TEST_F(AtomicFileTest, ADeadWritersTemporaryGoesAtTheNextWriteAndALiveOnesStays) {
    std::string target = at("save.json");
    // Two forms of temporary name must be recognised: the pid followed by a further part, and the
    // pid alone.
    std::string dead = target + ".tmp" + std::to_string(deadPid()) + ".0123abcd";
    std::string old = target + ".tmp" + std::to_string(deadPid());
    std::ofstream(dead) << "half";
    std::ofstream(old) << "half";
    // A live writer: this process holds the lock of its temporary.
    std::string live = target + ".tmp" + std::to_string(::getpid()) + ".feed";
    int fd = ::open(live.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_TRUE(AtomicFile::write(target, "whole"));
    EXPECT_EQ(*AtomicFile::read(target), "whole");
    EXPECT_EQ(temps(), std::vector<std::string>{live});
    ::close(fd);
    // Closing the descriptor released the lock. The pid in the name is still that of a running
    // process, so the file going now shows that the lock decides, not the pid.
    AtomicFile::removeStaleTemps(target);
    EXPECT_TRUE(temps().empty());
}

TEST_F(AtomicFileTest, ALinkPlantedUnderATemporaryNameIsNeverFollowed) {
    std::string target = at("save.json");
    std::ofstream(at("victim")) << "precious";
    // The dead pid makes the link due for sweeping. The link itself must go while the file it
    // points to keeps its content.
    fs::create_symlink(at("victim"), target + ".tmp" + std::to_string(deadPid()) + ".aa");
    ASSERT_TRUE(AtomicFile::write(target, "whole"));
    EXPECT_EQ(*AtomicFile::read(at("victim")), "precious");
    EXPECT_TRUE(temps().empty());
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
