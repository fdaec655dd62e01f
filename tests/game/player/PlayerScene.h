/*
 * Base fixture that gives the player tests a complete small level without asset files from the
 * game. SetUp installs the engine modules and the game, then writes placeholder animal templates
 * into a content directory. load() builds the scene as JSON, writes it to a file, loads it through
 * the normal scene path and brings the level to a started state. Afterwards tests feed taps and
 * step frames, and look up buttons by animal type. Screen size, withBees_ and extra roots shape
 * the scene, so they have to be settled before load().
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationModule.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/save/Save.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"
#include "game/GameInstall.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/player/AnimalButton.h"
#include "game/player/Player.h"
#include "tests/support/EngineTest.h"

namespace game::test {

using nlohmann::json;

// A level scene for the rig: settings with one skin of each animal (placeholder
// templates), a ground zone with a collider, the rig with its camera and hands, and a
// HUD canvas with the bar of default buttons in the bottom-left corner of a 1080x1920
// screen. Screen points are pixels from the bottom-left corner.
class PlayerScene : public wc::test::EngineTest {
protected:
    void SetUp() override {
        // The base class prepares the engine, so it goes first; the game is installed after the
        // modules it builds on.
        EngineTest::SetUp();
        wc::installSave();
        wc::installTween();
        wc::installInput();
        wc::installUI();
        wc::installPhysics();
        wc::installRender();
        wc::installAnimation();
        wc::installParticles();
        installGame();
        wc::Engine::resetRun();
        wc::Application::setScreen(1080, 1920, 320);
        content_ = dataDir() + "/content";
        std::filesystem::create_directories(content_ + "/Resources/Animals");
        // Each template file holds just a name, so components seen on a template in a test were
        // added by the game code. The stream is a temporary, which closes the file at the end of
        // the statement, before anything reads it.
        for (const char* a : {"Gorilla1", "Elephant1", "Eagle1"})
            std::ofstream(content_ + "/Resources/Animals/" + a + ".json") << json{{"name", a}}.dump();
        wc::Assets::setContentDir(content_);
    }

    // The id has to match one of the template files written in SetUp, since the prefab path is
    // built from it.
    static json skin(const std::string& id, const std::string& type) {
        return {{"animalID", id}, {"animalType", type}, {"prefabPath", "Assets/Resources/Animals/" + id + ".prefab"}, {"isActive", true}, {"lockedOnInit", false}};
    }
    static json uiButton(const std::string& type, bool selectedOnInit, float x) {
        // nlohmann::json turns a braced list into an object when each element is a pair that
        // starts with a string, and into an array otherwise. The depth of the braces therefore
        // matters: one pair too few or too many changes the type of the value without a compile
        // error.
        json rt = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                   {"anchoredPosition", {x, 0}}, {"sizeDelta", {200, 200}}};
        // Tests find the buttons by this name, for example "ElephantBtn".
        return {{"name", type + "Btn"},
                {"components", {rt, {{"type", "Image"}}, {{"type", "AnimalButton"}, {"animalType", type}, {"selectedOnInit", selectedOnInit}}}},
                {"children",
                 {{{"name", "Selector"}, {"components", {{{"type", "RectTransform"}}}}},
                  {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"imageType", "Filled"}}}}},
                  {{"name", "UnchargedIndicator"}, {"components", {{{"type", "RectTransform"}}}}}}}};
    }
    json barButtons() const {
        // The buttons are 200 wide and start 220 apart, which leaves gaps of 20. A fourth one at
        // 660 ends at 860, still within the 1080 pixels.
        json b = json::array({uiButton("Gorilla", true, 0), uiButton("Elephant", false, 220), uiButton("Eagle", false, 440)});
        if (withBees_) {
            json bees = uiButton("Special", false, 660);
            // Index 2 is the AnimalButton entry in the component list of uiButton, after the
            // RectTransform and the Image. Changing that order there would overwrite the wrong
            // component here.
            bees["components"][2]["type"] = "BeesGunAnimalButton";
            b.push_back(bees);
        }
        return b;
    }
    // The rig stands at the origin looking along +z; the zone's ground spans 40 x 40 m.
    json roots(const json& extra = json::array()) const {
        // The ground box is 1 m thick and centred at y = -0.5 and z = 10, so its walkable top is
        // at y = 0 and it reaches from z = -10 to z = 30. Tests choose their tap targets by these
        // limits.
        json r = json::array(
            {{{"name", "GameSettings"},
              {"components",
               {{{"type", "GameSettings"}, {"CLEAR_SAVES", false},
                 {"animalsData", {skin("Gorilla1", "Gorilla"), skin("Elephant1", "Elephant"), skin("Eagle1", "Eagle")}}}}}},
             {{"name", "Zone1"},
              {"components", {{{"type", "ActionZone"}}}},
              {"children",
               {{{"name", "Ground"}, {"layer", "Ground"}, {"position", {0, -0.5, 10}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}}}}},
             {{"name", "Player"},
              {"components", {{{"type", "Player"}, {"throwPosObj", "Player/ThrowPos"}}}},
              {"children",
               {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 2, 0}}, {"rotation", {20, 0, 0}},
                 {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}},
                {{"name", "LeftHand"}, {"components", {{{"type", "Animator"}}}}},
                {{"name", "RightHand"}, {"components", {{{"type", "Animator"}}}}},
                {{"name", "ThrowPos"}, {"position", {0, 1.8, 1.2}}}}}},
             {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
             {{"name", "HUD"},
              {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}, {{"type", "UIRaycaster"}}}},
              {"children",
               {{{"name", "Bar"},
                 {"components",
                  {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0, 0}}, {"sizeDelta", {0, 200}}},
                   {{"type", "HorizontalLayoutGroup"}, {"enabled", false},
                    {"padding", {{"left", 40}, {"right", 40}, {"top", 0}, {"bottom", 0}}}}}},
                 {"children", barButtons()}}}}}});
        // Extra roots follow the standard ones. The argument has to be a JSON array even for one
        // object, because iterating over an object would yield its values instead.
        for (auto& e : extra) r.push_back(e);
        return r;
    }
    void load(const json& extra = json::array()) {
        std::string file = content_ + "/level.json";
        std::ofstream(file) << json{{"name", "Main"}, {"roots", roots(extra)}}.dump();
        wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
        // Made current by hand, as calls that need a zone are refused without one; tests clear it
        // again to check just that.
        ActionsZonesManager::setCurZone(wc::GameObject::find("Zone1")->getComponent<ActionZone>());
        AnimalButton::UpdateButtons(false);
        // Two frames let the loaded components start and the layout settle before the game counts
        // as started.
        step(2);
        GameController::GameStarted = true;
    }
    // Press and release are fed in separate frames, so a tap costs two frames of any time a test
    // measures.
    void tap(const wc::Vec2& p) {
        wc::Input::feedPointer(wc::PointerEventType::Down, 0, p);
        step();
        wc::Input::feedPointer(wc::PointerEventType::Up, 0, p);
        step();
    }
    // The screen point where the rig's camera sees a world point.
    wc::Vec2 screenOf(const wc::Vec3& world) const;
    // Returns null when the bar has no button of that type, for example Special while withBees_ is
    // false. The tests use the result without a check.
    static AnimalButton* button(AnimalType t) {
        for (AnimalButton* b : AnimalButton::allAnimalButtons())
            if (b->animalType == t) return b;
        return nullptr;
    }
    std::string content_;
    // Read while the scene is built; setting it after load() has no effect on the bar.
    bool withBees_ = false;
};

}  // namespace game::test
