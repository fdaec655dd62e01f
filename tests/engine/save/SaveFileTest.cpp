/*
 * Checks that saved values survive a run reset, and that missing or unusable save data gives the
 * caller's default instead of stopping the game. Some tests save through SaveFile; others write
 * raw JSON straight to its path. In both cases Engine::resetRun() comes before the load, so that
 * the load has to work from what the file holds. Bad content is also checked through the problem
 * log, where the number of messages matters as much as their text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileWriter.h"
#include "engine/save/Save.h"
#include "engine/save/SaveFile.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

namespace fs = std::filesystem;

struct Progress {
    int level = 0;
    std::string name;
    Vec3 spot{0, 0, 0};
    std::vector<int> stars;
    // The names given here are the keys looked up in the JSON. A key with no entry, such as "old"
    // in a later test, is reported as unknown and skipped.
    static void describe(RecordBuilder<Progress>& b) {
        b.field("level", &Progress::level).field("name", &Progress::name).field("spot", &Progress::spot).field("stars", &Progress::stars);
    }
};

class SaveFileTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSave();
    }
};

TEST_F(SaveFileTest, RecordsAndListsRoundTripAcrossRunReset) {
    std::vector<Progress> saved{{3, "cave", {1, 2, 3}, {1, 0, 2}}, {4, "peak", {0, 0, -1}, {}}};
    SaveFile::save("progress", saved);
    SaveFile::save("best", 42);
    // No FileWriter::wait() comes before this reset, so the two saves must survive it without the
    // caller waiting for the disk.
    Engine::resetRun();
    auto loaded = SaveFile::load<std::vector<Progress>>("progress", {});
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].level, 3);
    EXPECT_EQ(loaded[0].name, "cave");
    EXPECT_EQ(loaded[0].spot, Vec3(1, 2, 3));
    EXPECT_EQ(loaded[0].stars, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(loaded[1].name, "peak");
    EXPECT_EQ(SaveFile::load("best", 0), 42);
    EXPECT_TRUE(problems().empty());
}

TEST_F(SaveFileTest, MissingKeyGivesDefaultAndExistsTellsApart) {
    EXPECT_FALSE(SaveFile::exists("x"));
    EXPECT_EQ(SaveFile::load<std::string>("x", "none"), "none");
    SaveFile::save("x", std::string("here"));
    EXPECT_TRUE(SaveFile::exists("x"));
    SaveFile::deleteKey("x");
    EXPECT_FALSE(SaveFile::exists("x"));
    Engine::resetRun();
    EXPECT_FALSE(SaveFile::exists("x"));
}

TEST_F(SaveFileTest, DeleteFileRemovesEverything) {
    SaveFile::save("a", 1);
    // Writing happens in the background, so the disk is looked at after the writer has finished.
    FileWriter::wait();
    ASSERT_TRUE(fs::exists(SaveFile::filePath()));
    SaveFile::deleteFile();
    FileWriter::wait();
    EXPECT_FALSE(fs::exists(SaveFile::filePath()));
    EXPECT_FALSE(SaveFile::exists("a"));
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("a", -1), -1);
}

TEST_F(SaveFileTest, WrongKindKeepsTheDefaultAndIsLogged) {
    SaveFile::save("p", std::string("not a record"));
    Progress def{7, "d", {}, {}};
    Progress p = SaveFile::load("p", def);
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(countProblems("savefile.json: p: expected a record"), 1);
}

TEST_F(SaveFileTest, MissingRecordFieldsKeepTheirDefaults) {
    std::ofstream(SaveFile::filePath()) << R"({"p": {"level": 5, "old": true}})";
    Engine::resetRun();
    // Level comes from the file, 5 over 1. Name and stars are absent there and come from the
    // default passed in, "def" and {9}, not from the empty values of a fresh Progress.
    Progress p = SaveFile::load("p", Progress{1, "def", {}, {9}});
    EXPECT_EQ(p.level, 5);
    EXPECT_EQ(p.name, "def");
    EXPECT_EQ(p.stars, std::vector<int>{9});
    EXPECT_EQ(countProblems("unknown record field \"old\""), 1);
}

TEST_F(SaveFileTest, AFileNestedTooDeepIsSetAsideAndTheGameStillStarts) {
    // The brackets are balanced, so the text is well-formed JSON and its depth is the one reason
    // to refuse it.
    std::ofstream(SaveFile::filePath()) << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("a", 3), 3);
    EXPECT_EQ(countProblems("nested deeper than"), 1);
    SaveFile::save("b", 1);
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("b", 0), 1);
    // Still just the depth message: the file written by save("b") was read back without a new
    // problem.
    EXPECT_EQ(problems().size(), 1u);
}

TEST_F(SaveFileTest, NumbersOutOfRangeAreClampedOnceWithTheKey) {
    // 1e30 is above INT_MAX, -3000000000 is below INT_MIN (-2147483648), and -1e300 is below the
    // lowest float, about -3.4e38. Each goes to the nearest end of its type.
    std::ofstream(SaveFile::filePath()) << R"({"n": 1e30, "m": -3000000000, "f": -1e300})";
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("n", 0), INT_MAX);
    EXPECT_EQ(SaveFile::load("m", 0), INT_MIN);
    EXPECT_EQ(SaveFile::load("f", 0.f), std::numeric_limits<float>::lowest());
    EXPECT_EQ(countProblems("out of range"), 3);
    EXPECT_EQ(countProblems("savefile.json: n:"), 1);
}

TEST_F(SaveFileTest, CorruptFileIsKeptAside) {
    std::ofstream(SaveFile::filePath()) << "{\"a\": ";
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("a", 3), 3);
    // The unreadable text is kept byte for byte under the ".bad" name, which leaves the normal
    // path free for the save below.
    EXPECT_EQ(*AtomicFile::read(SaveFile::filePath() + ".bad"), "{\"a\": ");
    EXPECT_EQ(countProblems("savefile.json"), 1);
    SaveFile::save("a", 4);
    Engine::resetRun();
    EXPECT_EQ(SaveFile::load("a", 3), 4);
}

}  // namespace
}  // namespace wc
