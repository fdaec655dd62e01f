/*
 * Checks when analytics records reach the log file and in what order. Events are buffered until a
 * flush or a pause, while progression records are written at once, so they can come before events
 * that were raised earlier. Most checks read the log back through AnalyticsLog::read(). Where a
 * test changes or measures the file itself, it first calls FileWriter::wait() so that background
 * writes are on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Dump.h"
#include "engine/core/FileWriter.h"
#include "engine/services/AnalyticsLog.h"
#include "tests/engine/services/ServicesTestKit.h"

namespace wc::test {
namespace {

TEST_F(ServicesTest, EventsWaitForTheFlushAndKeepTheirValuesInOrder) {
    Services::events().event("level_start", {{"level_number", 3}, {"level_name", "Level3"}, {"loop", 1}, {"type", "bee_mode"}});
    Services::events().event("rate_us", {{"stars", 4.5}, {"clicked", true}});
    EXPECT_TRUE(AnalyticsLog::read().empty());
    Services::events().flush();
    auto lines = AnalyticsLog::read();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "events");
    EXPECT_EQ(lines[0]["event"], "level_start");
    std::vector<std::string> keys;
    for (auto& [k, v] : lines[0]["params"].items()) keys.push_back(k);
    // This order is not alphabetical: sorted keys would put "level_name" before "level_number" and
    // fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "loop", "type"}));
    EXPECT_EQ(lines[0]["params"]["level_number"], 3);
    EXPECT_EQ(lines[0]["params"]["level_name"], "Level3");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["stars"].get<double>(), 4.5);
    EXPECT_EQ(lines[1]["params"]["clicked"], true);
    // The buffer was emptied by the first flush, so a second one must not write the same two
    // events again.
    Services::events().flush();
    EXPECT_EQ(AnalyticsLog::read().size(), 2u);
}

TEST_F(ServicesTest, ProgressionIsWrittenAtOnceWithTheBuildVersion) {
    Services::progression().setBuildVersion("8.8.1");
    Services::events().event("level_start");
    Services::progression().start("LEVEL1");
    Services::events().event("level_finish", {{"result", "win"}});
    Services::progression().complete("LEVEL1");
    Services::progression().fail("LEVEL2");
    Services::events().flush();
    auto lines = AnalyticsLog::read();
    ASSERT_EQ(lines.size(), 5u);
    // The three progression records come first although "level_start" was raised before them,
    // since the events wait for the flush. Within each service the order of the calls is kept.
    const char* order[][2] = {{"progression", "start"}, {"progression", "complete"}, {"progression", "fail"},
                              {"events", "level_start"}, {"events", "level_finish"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i]["service"], order[i][0]) << i;
        // An event record has its name under "event"; a progression record has its step under
        // "status".
        EXPECT_EQ(lines[i][lines[i]["service"] == "events" ? "event" : "status"], order[i][1]) << i;
    }
    EXPECT_EQ(lines[0]["progression"], "LEVEL1");
    EXPECT_EQ(lines[0]["build"], "8.8.1");
    EXPECT_EQ(Dump::state()["analytics"].size(), 5u);
}

TEST_F(ServicesTest, PauseFlushesBufferedEventsAndRunsAppendToTheSameFile) {
    Services::events().event("skin_unlock", {{"skin_name", "Whale"}});
    Application::pause(true);
    Application::pause(false);
    // No flush() was called here, so the record can have reached the log through the pause alone.
    ASSERT_EQ(AnalyticsLog::read().size(), 1u);
    Services::events().event("dropped");
    Engine::resetRun();  // a clean run drops what was never flushed, and keeps the file
    Services::events().event("level_up", {{"level", 2}});
    Services::events().flush();
    auto lines = AnalyticsLog::read();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "level_up");
    EXPECT_EQ(AnalyticsLog::path(), dataDir() + "/analytics.jsonl");
}

TEST_F(ServicesTest, ATornLastLineIsDroppedAndTheNextAppendStartsOnItsOwnLine) {
    Services::events().event("level_start");
    Services::events().flush();
    FileWriter::wait();  // the line is on disk before the crash tears the next one
    // Half a record with no closing brace and no newline, as a write cut short would leave it.
    std::ofstream(AnalyticsLog::path(), std::ios::app) << R"({"service": "events", "event": "level_fi)";
    ASSERT_EQ(AnalyticsLog::read().size(), 1u);
    Services::events().event("level_finish");
    Services::events().flush();
    auto lines = AnalyticsLog::read();
    // One whole line from before plus the new one. Had the new record been glued to the torn text,
    // that line would not parse and the count would stay at 1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "level_finish");
    EXPECT_TRUE(problems().empty());
}

TEST_F(ServicesTest, TheLogIsRotatedAtItsSizeLimitWithNoTemporaryCopy) {
    Services::events().event("old");
    Services::events().flush();
    FileWriter::wait();
    // Grown to the limit (sparse, so the test writes nothing much).
    std::filesystem::resize_file(AnalyticsLog::path(), AnalyticsLog::kRotateBytes);
    // Growing the file filled it with zero bytes. The newline ends that stretch and takes the file
    // one byte past the limit, so the next append has to rotate it.
    std::ofstream(AnalyticsLog::path(), std::ios::app) << "\n";
    Services::events().event("new");
    Services::events().flush();
    FileWriter::wait();  // the size is read straight from the disk
    // The fresh file holds exactly one record: its JSON text plus one byte for the newline.
    EXPECT_EQ(std::filesystem::file_size(AnalyticsLog::path()), AnalyticsLog::read().back().dump().size() + 1);
    EXPECT_GE(std::filesystem::file_size(AnalyticsLog::rotatedPath()), uint64_t(AnalyticsLog::kRotateBytes));
    auto lines = AnalyticsLog::read();
    // The old record now lies in the rotated file, so read() covers both files, the older one
    // first.
    EXPECT_EQ(lines.front()["event"], "old");
    EXPECT_EQ(lines.back()["event"], "new");
    for (auto& e : std::filesystem::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find("tmp"), std::string::npos) << e.path();
}

TEST_F(ServicesTest, NamelessEventsAreDropped) {
    Services::events().event("");
    Services::progression().start("");
    Services::events().flush();
    EXPECT_TRUE(AnalyticsLog::read().empty());
    // One message for the event and one for the progression step.
    EXPECT_EQ(countProblems("without a name"), 2);
}

}  // namespace
}  // namespace wc::test
