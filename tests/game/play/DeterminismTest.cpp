#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Dump.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// The same seed and the same taps give the same game, frame for frame.
class DeterminismTest : public PlayDriver {
protected:
    // Object ids count on across the runs of one process; they name objects, not state.
    static void dropIds(nlohmann::json& j) {
        if (j.is_object()) {
            j.erase("id");
            for (auto& [k, v] : j.items()) dropIds(v);
        } else if (j.is_array()) {
            for (auto& v : j) dropIds(v);
        }
    }
    nlohmann::json playLevelOne() {
        bootTo(1);
        startLevel();
        EXPECT_TRUE(playLevel(120));
        step(30);
        nlohmann::json d = wc::Dump::state();
        d.erase("saves");  // holds the data folder's path, new for every run
        dropIds(d);
        return d;
    }
};

TEST_F(DeterminismTest, AScriptedLevelGivesTheSameDumpTwice) {
    const nlohmann::json first = playLevelOne();
    TearDown();
    SetUp();
    const nlohmann::json second = playLevelOne();
    if (first != second) {
        std::ofstream("/tmp/wildcall-first.json") << first.dump(1);
        std::ofstream("/tmp/wildcall-second.json") << second.dump(1);
    }
    EXPECT_TRUE(first == second) << "dumps differ: see " << dataDir();
}

}  // namespace
}  // namespace game::test
