#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace game::test {

// A run with the modules the level cycle needs and scenes written to the test's data
// folder, listed in a build list of the test's own.
class CycleTest : public wc::test::EngineTest {
protected:
    void SetUp() override;

    // The modules a shipped level's content uses: drawing, physics and puppets, animation,
    // particles and headless audio.
    void installLevelModules();

    // Writes a scene file named `name` with these roots and adds it to the build list.
    void addScene(const std::string& name, const nlohmann::json& roots);
    // Loads a listed scene now, replacing the others.
    wc::Scene* loadNow(const std::string& name);

    // The level scene of most tests: settings, the level controller, the explosion
    // template and the result screens under a canvas.
    static nlohmann::json levelRoots(const nlohmann::json& settingsFields = nlohmann::json::object());
    // The HUD with the revive and rate-us windows, as the interface scene holds them.
    static nlohmann::json interfaceRoots(int rateUsFirstLevel = 5);
    // An interface object with a rectangle and, when given, one more component.
    static nlohmann::json uiObject(const std::string& name, const nlohmann::json& components = nlohmann::json::array(),
                                   const nlohmann::json& children = nlohmann::json::array());
    static nlohmann::json button(const std::string& name);

    // Real seconds of frames at 60 per second.
    void stepSeconds(float seconds);
    // Steps until `done` holds or `seconds` of 60 fps frames pass; the seconds it took.
    template <class F> float stepUntil(F done, float seconds) {
        int frames = 0;
        while (!done() && frames < int(seconds * 60)) {
            step();
            ++frames;
        }
        return float(frames) / 60.f;
    }
    void clickButton(wc::GameObject* parent, const std::string& name);

    // Lines of the event analytics service in analytics.jsonl, optionally of one event.
    std::vector<nlohmann::ordered_json> events(const std::string& name = "") const;
    // Lines of the progression service as "status:name" ("complete:LEVEL3").
    std::vector<std::string> progressions() const;

private:
    void writeBuildList();
    std::vector<std::string> scenes_;
};

}  // namespace game::test
