#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

class FileWriterTest : public EngineTest {
protected:
    // Holds the writer on a first job until `release` is set, so what is queued behind it
    // is still unstarted.
    std::promise<void> release;
    void holdWriter() {
        auto gate = release.get_future().share();
        FileWriter::append("gate", [gate] {
            gate.wait();
            return true;
        });
    }
};

TEST_F(FileWriterTest, JobsRunInOrderAndANewerWholeFileReplacesTheOneRightBeforeIt) {
    std::vector<std::string> ran;  // only the writer touches it until wait() returns
    holdWriter();
    auto job = [&ran](std::string what) {
        return [&ran, what] {
            ran.push_back(what);
            return true;
        };
    };
    FileWriter::replace("a", job("a1"));
    FileWriter::replace("a", job("a2"));  // folded: a1 never started
    FileWriter::append("log", job("line"));
    FileWriter::replace("a", job("a3"));  // behind the line: both stay
    FileWriter::append("log", job("line2"));
    FileWriter::append("log", job("line3"));  // appends never fold
    release.set_value();
    FileWriter::wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "line", "a3", "line2", "line3"}));
}

TEST_F(FileWriterTest, AFailedJobIsKnownAndItsLinesReachTheLogOnTheWaitingThread) {
    FileWriter::replace("bad", [] {
        Log::error("cannot write bad");
        return false;
    });
    FileWriter::wait();
    EXPECT_EQ(countProblems("cannot write bad"), 1);
    EXPECT_TRUE(FileWriter::lastFailed("bad"));
    FileWriter::replace("bad", [] { return true; });
    FileWriter::wait();
    EXPECT_FALSE(FileWriter::lastFailed("bad"));
    EXPECT_FALSE(FileWriter::lastFailed("never written"));
}

// A reader of one file waits for that file's jobs only, not for a held write of another.
TEST_F(FileWriterTest, WaitingForOneFileWaitsForItsJobsOnly) {
    bool aDone = false, bDone = false;
    FileWriter::replace("a", [&aDone] { return aDone = true; });
    holdWriter();
    FileWriter::waitFor("a");  // the gate is still held
    EXPECT_TRUE(aDone);
    FileWriter::waitFor("never written");
    FileWriter::replace("b", [&bDone] { return bDone = true; });  // behind the gate
    auto reader = std::async(std::launch::async, [] { FileWriter::waitFor("b"); });
    EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    reader.get();
    EXPECT_TRUE(bDone);
}

}  // namespace
}  // namespace wc::test
