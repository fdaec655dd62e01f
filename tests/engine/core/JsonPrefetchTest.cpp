/*
 * Writes small JSON files, lets a background worker parse them ahead, and checks that an ordinary
 * JsonLoad read still gives what is on disk at that moment. Each test stores a scene whose strings
 * name other files, starts the prefetch on it, sleeps while the worker runs, and only then reads,
 * changes files or resets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/JsonLoad.h"
#include "engine/core/JsonPrefetch.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

namespace fs = std::filesystem;

class JsonPrefetchTest : public EngineTest {
protected:
    std::string res() const { return dataDir() + "/Resources"; }
    std::string file(const std::string& key) const { return res() + "/" + key + ".json"; }
    void put(const std::string& key, const std::string& text) const {
        fs::create_directories(fs::path(file(key)).parent_path());
        std::ofstream(file(key)) << text;
    }
    // Nothing here signals that the worker is done, so the tests give it a fixed 50 ms.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
};

TEST_F(JsonPrefetchTest, ReadsGiveTheFileAsItIsNowWhetherParsedAheadOrNot) {
    // One template is named by its key, the other by an Assets/Resources path ending in .prefab;
    // Kit/Rock.prefab stands for Kit/Rock.json under res().
    put("Scene", R"({"roots": [{"template": "Kit/Tree"}, {"mesh": "Assets/Resources/Kit/Rock.prefab"}]})");
    put("Kit/Tree", R"({"name": "Tree"})");
    put("Kit/Rock", R"({"name": "Rock"})");
    JsonPrefetch::start(file("Scene"), res());
    settle();
    put("Kit/Rock", R"({"name": "Stone"})");  // changed after the worker read it
    EXPECT_EQ(JsonLoad::readFile(file("Scene"), "scene").value["roots"].size(), 2u);
    EXPECT_EQ(JsonLoad::readFile(file("Kit/Tree"), "template").value["name"], "Tree");
    EXPECT_EQ(JsonLoad::readFile(file("Kit/Rock"), "template").value["name"], "Stone");
    // Taken once: a second read goes to the file.
    put("Kit/Tree", R"({"name": "Pine"})");
    EXPECT_EQ(JsonLoad::readFile(file("Kit/Tree"), "template").value["name"], "Pine");
}

TEST_F(JsonPrefetchTest, BadFilesAreReportedByTheOrdinaryReadOnlyAndARunResetDropsTheRest) {
    put("Scene", R"({"a": "Kit/Broken", "b": "Kit/Kept"})");
    put("Kit/Broken", "{not json");
    put("Kit/Kept", R"({"v": 1})");
    JsonPrefetch::start(file("Scene"), res());
    settle();
    EXPECT_TRUE(problems().empty());  // the worker logs nothing
    EXPECT_FALSE(JsonLoad::readFile(file("Kit/Broken"), "template").ok());
    EXPECT_EQ(countProblems("Kit/Broken"), 1);
    // Kit/Kept was not read before this point, so a result parsed ahead with v 1 could still be
    // waiting; after the reset the read has to give 2.
    JsonPrefetch::reset();
    put("Kit/Kept", R"({"v": 2})");
    EXPECT_EQ(JsonLoad::readFile(file("Kit/Kept"), "template").value["v"], 2);
}

}  // namespace
}  // namespace wc::test
