#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/StandInAds.h"
#include "engine/services/StandInConsent.h"
#include "tests/engine/ui/UITest.h"

namespace game {
class APIManager;
}

namespace game::test {

// A clean run with the interface, the services stand-ins, sound, haptics and the game's
// types installed, on a 720x1280 screen with one empty scene "Main".
class ServicesGameTest : public wc::test::UITest {
protected:
    void SetUp() override;

    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    wc::StandInAds& ads();
    wc::StandInConsent& consent();
    // An APIManager object, consent answered, the mediation service ready and one
    // rewarded advertisement loaded.
    APIManager* startAdsReady();
    // The event analytics lines named `event` written this run (the buffer is flushed first).
    static std::vector<nlohmann::ordered_json> events(const std::string& event);
    // A root canvas with a raycaster, and an event system.
    wc::GameObject* makeUI();
    // Loads a scene of these roots from a file at once, as a scene load of the game does.
    void loadScene(const nlohmann::json& roots, const std::string& name = "Main");

private:
    int scenes_ = 0;
};

}  // namespace game::test
