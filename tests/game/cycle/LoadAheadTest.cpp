#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Dump.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// The shipped boot, level and interface built with their files, textures, meshes, fonts
// and physics world made ahead on workers give the same game as when everything is made
// where it is first used.
class LoadAheadTest : public PlayDriver {
protected:
    void TearDown() override {
        wc::Assets::setLoadAhead(true);
        PlayDriver::TearDown();
    }
    static void withoutIds(nlohmann::json& j) {
        if (j.is_object()) j.erase("id");
        if (j.is_structured())
            for (auto& v : j) withoutIds(v);
    }
    nlohmann::json startedLevel(bool ahead) {
        wc::Assets::setLoadAhead(ahead);
        bootTo(1);
        startLevel();
        step(60);
        nlohmann::json d = wc::Dump::state();
        d.erase("saves");  // holds the data folder's path
        withoutIds(d);
        return d;
    }
};

TEST_F(LoadAheadTest, TheLevelStartIsTheSameWithAndWithoutLoadingAhead) {
    // Runs first in its process or after others: the dump must not carry an earlier
    // test's plays (a win screen's sounds, recorded before audio was installed).
    const nlohmann::json ahead = startedLevel(true);
    const int problemsAhead = int(problems().size());
    TearDown();
    SetUp();
    const nlohmann::json inPlace = startedLevel(false);
    ASSERT_TRUE(ahead.contains("scenes"));
    EXPECT_GE(ahead["scenes"].size(), 2u);  // the level and the interface
    if (ahead != inPlace) {
        std::ofstream("/tmp/wildcall-ahead.json") << ahead.dump(1);
        std::ofstream("/tmp/wildcall-in-place.json") << inPlace.dump(1);
    }
    EXPECT_TRUE(ahead == inPlace) << "dumps differ: see /tmp/wildcall-ahead.json";
    EXPECT_EQ(problemsAhead, int(problems().size()));
}

}  // namespace
}  // namespace game::test
