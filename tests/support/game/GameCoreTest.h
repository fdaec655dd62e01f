#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineTest.h"

namespace game::test {

// A clean run with the game's types installed, and helpers that write scenes, templates
// and materials into a content folder of the test's own.
class GameCoreTest : public wc::test::EngineTest {
protected:
    void SetUp() override;
    // Fails the test on any warning or error it did not announce with allowProblem.
    void TearDown() override;
    void allowProblem(const std::string& containing) { allowed_.push_back(containing); }

    // content/Resources/<key>.json in the test's content folder.
    void writeResource(const std::string& key, const nlohmann::json& data);
    // A level template: root `name` with a LevelObject of that theme id.
    void writeLevel(const std::string& key, const std::string& name, int settingsID);
    // Loads a scene made of these roots at once, replacing the loaded scenes.
    void loadScene(const nlohmann::json& roots, const std::string& name = "Main");
    // A second run in the same process: statics reset, saves kept on disk.
    void newRun();

    static nlohmann::json settingsObject(const nlohmann::json& fields);
    std::string content_;

private:
    int scenes_ = 0;
    std::vector<std::string> allowed_;
};

}  // namespace game::test
