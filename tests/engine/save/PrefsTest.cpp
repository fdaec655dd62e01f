/*
 * Checks that preferences live in memory until they are saved to a JSON file, and that a damaged
 * file costs as little as possible. Engine::resetRun() drops the values in memory, so the next
 * read loads the file again; saving and then resetting is how the tests see what really reached
 * the disk. Some tests write a broken file by hand and look at what survives, what is reported and
 * where the file ends up. One kills a second process in the middle of its saving.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Dump.h"
#include "engine/core/FileWriter.h"
#include "engine/save/Prefs.h"
#include "engine/save/Save.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSave();
    }
    // The unnamed stream closes at the end of its statement, so the text is in the file before the
    // reset makes the next read load it.
    void writeFile(const std::string& text) {
        std::ofstream(Prefs::filePath()) << text;
        Engine::resetRun();
    }
};

TEST_F(PrefsTest, RoundTripAcrossRunReset) {
    Prefs::setInt("coins", 120);
    Prefs::setFloat("volume", 0.75f);
    // The quotes inside the value have to be escaped in the JSON and come back unchanged.
    Prefs::setString("name", "Rex \"the\" cat");
    EXPECT_TRUE(Prefs::save());
    Engine::resetRun();
    EXPECT_EQ(Prefs::getInt("coins"), 120);
    EXPECT_FLOAT_EQ(Prefs::getFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::getString("name"), "Rex \"the\" cat");
    EXPECT_TRUE(problems().empty());
}

TEST_F(PrefsTest, UnsavedValuesAreGoneAfterRunReset) {
    Prefs::setInt("kept", 1);
    Prefs::save();
    Prefs::setInt("lost", 2);
    Engine::resetRun();
    EXPECT_TRUE(Prefs::hasKey("kept"));
    EXPECT_FALSE(Prefs::hasKey("lost"));
}

TEST_F(PrefsTest, TypesStayApart) {
    Prefs::setFloat("f", 2.5f);
    Prefs::setInt("i", 3);
    Prefs::setString("s", "7");
    // A getter of another type gives the caller's default and converts nothing: the string "7" is
    // not read as 7, nor the int 3 as 3.0.
    EXPECT_EQ(Prefs::getInt("f", -1), -1);
    EXPECT_EQ(Prefs::getString("f", "d"), "d");
    EXPECT_FLOAT_EQ(Prefs::getFloat("i", -1.f), -1.f);
    EXPECT_EQ(Prefs::getInt("s", -1), -1);
    EXPECT_EQ(Prefs::getInt("missing"), 0);
    EXPECT_EQ(Prefs::getString("missing"), "");
    // A whole float keeps its type through the file.
    Prefs::setFloat("whole", 3.f);
    Prefs::save();
    Engine::resetRun();
    EXPECT_FLOAT_EQ(Prefs::getFloat("whole", -1.f), 3.f);
    EXPECT_EQ(Prefs::getInt("whole", -1), -1);
    // Setting another type replaces the key.
    Prefs::setInt("whole", 4);
    EXPECT_EQ(Prefs::getInt("whole"), 4);
    EXPECT_FLOAT_EQ(Prefs::getFloat("whole", -1.f), -1.f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::deleteKey("a");
    EXPECT_FALSE(Prefs::hasKey("a"));
    // A deletion is in memory only, like a set, until save() writes the file without the key.
    Prefs::save();
    Engine::resetRun();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    Prefs::deleteAll();
    Prefs::save();
    Engine::resetRun();
    EXPECT_FALSE(Prefs::hasKey("b"));
}

// Nothing here calls save(): pausing and quitting have to write the values themselves.
TEST_F(PrefsTest, PauseAndQuitFlush) {
    Prefs::setInt("paused", 1);
    Application::pause(true);
    Application::pause(false);
    Prefs::setInt("quit", 1);
    Application::quit();
    Engine::resetRun();
    EXPECT_EQ(Prefs::getInt("paused"), 1);
    EXPECT_EQ(Prefs::getInt("quit"), 1);
}

TEST_F(PrefsTest, WorksWithoutInstallAndNoFileUntilSaved) {
    EXPECT_FALSE(Prefs::hasKey("x"));
    EXPECT_FALSE(fs::exists(Prefs::filePath()));
    Prefs::setInt("x", 5);
    EXPECT_FALSE(fs::exists(Prefs::filePath()));
    Prefs::save();
    // save() may return before the file is written, so its existence is checked only after the
    // writer has finished.
    FileWriter::wait();
    EXPECT_TRUE(fs::exists(Prefs::filePath()));
}

TEST_F(PrefsTest, CorruptOrWrongShapeFileIsKeptAsideAndRunStartsEmpty) {
    // In turn an object cut off before its end, valid JSON that is not an object, and bytes that
    // are no text at all.
    for (const char* bad : {"{\"ints\": {\"a\": 1", "[1, 2, 3]", "\xff\xfe garbage"}) {
        SCOPED_TRACE(bad);
        writeFile(bad);
        int before = countProblems("prefs.json");
        EXPECT_FALSE(Prefs::hasKey("a"));
        EXPECT_EQ(Prefs::getInt("a", 9), 9);
        EXPECT_EQ(countProblems("prefs.json"), before + 1);  // once, not per read
        EXPECT_FALSE(fs::exists(Prefs::filePath()));
        auto aside = AtomicFile::read(Prefs::filePath() + ".bad");
        ASSERT_TRUE(aside);
        // Frees the name for the next round, whose bad file would otherwise be put aside under a
        // numbered one.
        fs::remove(Prefs::filePath() + ".bad");
        // The next save writes a fresh, good file.
        Prefs::setInt("a", 2);
        Prefs::save();
        Engine::resetRun();
        EXPECT_EQ(Prefs::getInt("a"), 2);
    }
}

TEST_F(PrefsTest, EarlierBadFileIsNotOverwritten) {
    writeFile("not json");
    // Called only to make the file load, which is what moves it aside; without it the next
    // writeFile would replace the first text.
    Prefs::hasKey("a");
    writeFile("also not json");
    Prefs::hasKey("a");
    EXPECT_EQ(*AtomicFile::read(Prefs::filePath() + ".bad"), "not json");
    EXPECT_EQ(*AtomicFile::read(Prefs::filePath() + ".bad1"), "also not json");
}

TEST_F(PrefsTest, EntriesOfTheWrongKindAreSkipped) {
    // Three entries are unfit: text among the ints, a number too big for a 32-bit int and a number
    // among the strings. A whole number among the floats is fine. The rest loads and the file
    // stays in place.
    writeFile(R"({"ints": {"ok": 1, "bad": "x", "huge": 99999999999}, "floats": {"f": 1}, "strings": {"s": 2}})");
    EXPECT_EQ(Prefs::getInt("ok"), 1);
    EXPECT_FALSE(Prefs::hasKey("bad"));
    EXPECT_FALSE(Prefs::hasKey("huge"));
    EXPECT_FLOAT_EQ(Prefs::getFloat("f"), 1.f);
    EXPECT_FALSE(Prefs::hasKey("s"));
    EXPECT_EQ(countProblems("skipped 3 entries"), 1);
    EXPECT_TRUE(fs::exists(Prefs::filePath()));
}

TEST_F(PrefsTest, ABadByteCostsOnlyTheValueHoldingIt) {
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and the "e" of "el" is one. In "name", \xc3 opens a two-byte character but \x28 cannot
    // continue it. 1e300 is valid text but beyond a float's range, so it is counted apart, as
    // skipped.
    writeFile("{\"ints\": {\"coins\": 5, \"lev\xff" "el\": 3}, \"floats\": {\"big\": 1e300, \"vol\": 0.5},"
              " \"strings\": {\"name\": \"R\xc3\x28x\", \"lang\": \"en\"}}");
    EXPECT_EQ(Prefs::getInt("coins"), 5);
    EXPECT_FLOAT_EQ(Prefs::getFloat("vol"), 0.5f);
    EXPECT_EQ(Prefs::getString("lang"), "en");
    EXPECT_FALSE(Prefs::hasKey("name"));
    EXPECT_FALSE(Prefs::hasKey("big"));
    EXPECT_EQ(countProblems("dropped 2 entries holding bytes that are not UTF-8"), 1);
    EXPECT_EQ(countProblems("skipped 1 entries"), 1);
    EXPECT_EQ(problems().size(), 2u);
    EXPECT_FALSE(fs::exists(Prefs::filePath() + ".bad"));
}

TEST_F(PrefsTest, KilledWriterLeavesAWholeFile) {
    // The long value makes each write take longer, so the kill is likelier to land inside one.
    Prefs::setString("pad", std::string(20000, 'x'));
    Prefs::setInt("n", -1);
    Prefs::save();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot run on into the rest of the test.
    if (child == 0) {
        for (int i = 0;; ++i) {
            Prefs::setInt("n", i);
            Prefs::save();
        }
    }
    usleep(150 * 1000);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Engine::resetRun();
    auto text = AtomicFile::read(Prefs::filePath());
    ASSERT_TRUE(text);
    EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded());
    // -1 is the value saved before the fork and higher ones come from the child; the default -2
    // would mean that the key was lost.
    EXPECT_GE(Prefs::getInt("n", -2), -1);
    EXPECT_EQ(Prefs::getString("pad").size(), 20000u);
    EXPECT_TRUE(problems().empty());
    // The dead writer's temporary file is cleared away by the next load.
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(Prefs::filePath()).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(PrefsTest, DumpListsEveryKey) {
    Prefs::setInt("coins", 3);
    Prefs::setFloat("sens", 0.5f);
    Prefs::setString("lang", "en");
    // The dump puts ints, floats and strings together in one flat object. 0.5 is exact in binary,
    // so comparing for equality is sound.
    nlohmann::json saves = Dump::state()["saves"];
    EXPECT_EQ(saves, nlohmann::json::parse(R"({"coins": 3, "sens": 0.5, "lang": "en"})"));
}

}  // namespace
}  // namespace wc
