/*
 * Checks the game's real content against what the code expects of it: animator controllers, their
 * states, parameters and transitions, the events in a clip, the bones of each rig and the manual.
 * Controllers and rigs are loaded by asset key, while two of the tests walk the folders on disk,
 * so newly added files are covered without a change here. Most checks are non-fatal and print the
 * key, so one run lists several gaps at once. A state or parameter that the game code newly relies
 * on has to be added to the table of needs by hand.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

namespace fs = std::filesystem;

// The game's own figures: controllers, clips and rigs from content/.
class FigureContentTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // Both the asset loads and the folder walk in controllerKeys() start from this directory,
        // so they see the same files.
        wc::Assets::setContentDir(contentDir());
    }
    static std::shared_ptr<wc::AnimatorController> load(const std::string& key) {
        return wc::Assets::load<wc::AnimatorController>(key);
    }
    // Every controller under Animations/, by asset key.
    static std::vector<std::string> controllerKeys() {
        std::vector<std::string> keys;
        fs::path root = fs::path(contentDir()) / "Resources";
        for (auto& e : fs::recursive_directory_iterator(root / "Animations")) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            // Parsing is told not to throw: a malformed file gives a discarded value, which is not
            // an object and is therefore passed over by the next check.
            auto j = nlohmann::json::parse(in, nullptr, false);
            // Clips and controllers share the folder and the extension; the "layers" member is
            // what marks a controller.
            if (j.is_object() && j.contains("layers")) {
                // Turns a path into an asset key: Resources/Animations/Bee/Bee.json becomes
                // "Animations/Bee/Bee", with forward slashes on every platform.
                auto rel = fs::relative(e.path(), root).replace_extension("").generic_string();
                keys.push_back(rel);
            }
        }
        // A directory walk has no fixed order, so sorting keeps the order of failures the same
        // from run to run.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(FigureContentTest, EveryStateAControllerNamesHasItsClip) {
    auto keys = controllerKeys();
    // Guards against a wrong or empty folder, where the loop below would check nothing and pass.
    ASSERT_GT(keys.size(), 20u);
    for (auto& key : keys) {
        auto c = load(key);
        ASSERT_TRUE(c) << key;
        // A state without a clip is accepted only under the name "Empty".
        for (auto& layer : c->layers)
            for (auto& s : layer.states)
                EXPECT_TRUE(s.clip || s.name == "Empty") << key << " state \"" << s.name << "\" has no clip";
    }
}

// What the game code asks of each controller: the states on a layer (-1: any), the
// parameters.
struct Needs {
    std::string controller;
    int layer;
    std::vector<std::string> states;
    // Both lists may be left off at the end of an entry, which then asks for no parameters.
    std::vector<std::string> floats = {}, triggers = {};
};

TEST_F(FigureContentTest, ControllersHaveTheStatesAndParametersTheGameUses) {
    const std::vector<std::string> people = {"Enemy", "EnemyGiant", "EnemyWithBat", "EnemyThrower", "EnemyKicker",
                                             "EnemyOnBike", "EnemyOnBikeGiant", "EnemyOnBikeWithBet", "EnemyTruck",
                                             "EnemyTruckGiant", "EnemyTruckWithBet"};
    // A controller may appear in several entries, and their demands add up. EnemyOnBikeGiant gets
    // four: the two for all people, one for its bike hits and one for "Ride" and "RollAnim".
    std::vector<Needs> needs;
    for (auto& p : people) {
        // The first five fields' order matters, as entries are filled by position: controller,
        // layer, states, floats, triggers. These states must sit on layer 0 and the bee reactions
        // on layer 1; the same name on another layer does not count.
        needs.push_back({"Humanoid/" + p, 0, {"Walk", "Idle", "StandUp1", "StandUp2", "PanicRun", "HitPlayer"}, {"StandUpMul"}});
        needs.push_back({"Humanoid/" + p, 1, {"BeeHitReaction", "BeeHitReactionLoop", "BeeHitReactionLoop 0"}});
    }
    needs.push_back({"Humanoid/Hostage", -1, {"Idle1", "Idle2", "Idle3", "StandUp1"}, {"StandUpMul"}});
    for (auto& g : {"EnemyGiant", "EnemyTruckGiant"}) needs.push_back({std::string("Humanoid/") + g, -1, {"EnemyGiantAttack", "EnemyGiantKick"}});
    needs.push_back({"Humanoid/EnemyOnBikeGiant", -1, {"BikeGiantHitLeft", "BikeGiantHitRight"}});
    for (auto& b : {"EnemyWithBat", "EnemyOnBikeWithBet", "EnemyTruckWithBet"}) needs.push_back({std::string("Humanoid/") + b, -1, {"BatHit"}});
    needs.push_back({"Humanoid/EnemyThrower", -1, {"Throw"}});
    needs.push_back({"Humanoid/EnemyKicker", -1, {"KickObject"}});
    for (auto& r : {"EnemyOnBike", "EnemyOnBikeGiant", "EnemyOnBikeWithBet"}) needs.push_back({std::string("Humanoid/") + r, 0, {"Ride", "RollAnim"}});
    // The empty braces stand for the floats. Without them "ReleaseAction" would slide into that
    // list and be demanded as a float instead of a trigger.
    for (auto& h : {"Hands/LeftHand", "Hands/RightHand"})
        needs.push_back({h, 0, {"Throw", "GorillaIdle", "ElephantIdle", "EagleIdle", "BeesGunIdle"}, {}, {"ReleaseAction"}});
    needs.push_back({"Gorilla/Gorilla", 0, {"HitGroundAnim", "Rescue", "Idle"}});
    needs.push_back({"Elephant/Elephant", -1, {"Run", "Rescue", "Idle"}});
    needs.push_back({"Eagle/Eagle", 0, {"Fly", "Rescue", "Idle"}});
    needs.push_back({"Bee/Bee", 0, {"Attack", "Fly"}});
    for (auto& a : {"Skunk/Skunk", "Runner/Runner"}) needs.push_back({a, -1, {"Rescue", "Run", "Idle", "Attack"}});
    needs.push_back({"Eagle/IslandBird", 0, {"Idle", "Fly"}});

    for (auto& n : needs) {
        auto c = load("Animations/" + n.controller);
        ASSERT_TRUE(c) << n.controller;
        for (auto& s : n.states) {
            // Each state is looked up on its own, so with layer -1 the states of one entry may be
            // spread over different layers.
            bool found = false;
            for (size_t l = 0; l < c->layers.size(); ++l)
                if ((n.layer < 0 || int(l) == n.layer) && c->layers[l].findState(s) >= 0) found = true;
            EXPECT_TRUE(found) << n.controller << " lacks \"" << s << "\" on layer " << n.layer;
        }
        auto hasParam = [&](const std::string& name, wc::ParameterType t) {
            // A negative index means there is no such parameter. The type is compared too, so a
            // trigger with the right name does not pass for a float.
            int i = c->findParameter(name);
            return i >= 0 && c->parameters[size_t(i)].type == t;
        };
        for (auto& f : n.floats) EXPECT_TRUE(hasParam(f, wc::ParameterType::Float)) << n.controller << " float " << f;
        for (auto& t : n.triggers) EXPECT_TRUE(hasParam(t, wc::ParameterType::Trigger)) << n.controller << " trigger " << t;
    }
}

// The freed skunk and runner start running once their graph has led from "Rescue" to "Run".
TEST_F(FigureContentTest, IslandAnimalsRunOnByThemselvesAfterTheRescue) {
    for (auto& key : {"Animations/Skunk/Skunk", "Animations/Runner/Runner"}) {
        auto c = load(key);
        ASSERT_TRUE(c);
        const auto& L = c->layers[0];
        bool led = false;
        // One fitting transition is enough. It must have an exit time and no conditions, because a
        // condition would leave the animal waiting for something to set it.
        for (auto& t : L.transitions)
            led |= t.from == L.findState("Rescue") && t.to == L.findState("Run") && t.exitTime && t.conditions.empty();
        EXPECT_TRUE(led) << key;
    }
}

TEST_F(FigureContentTest, GorillaGroundHitRaisesItsEventsInOrder) {
    auto c = load("Animations/Gorilla/Gorilla");
    ASSERT_TRUE(c);
    auto clip = c->layers[0].states[size_t(c->layers[0].findState("HitGroundAnim"))].clip;
    ASSERT_TRUE(clip);
    std::vector<std::string> order;
    // The order tested is the order in which the clip stores its events; their times are only
    // checked against the clip's length at the end.
    for (auto& e : clip->events) order.push_back(e.function);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "onGrabEnemyAnimStart");
    EXPECT_EQ(order.back(), "onGorillaActionEnd");
    // Gives the position of the first event with that name, or the number of events when there is
    // none. A missing "throwOutEnemy" or "onHitAnimEnd" therefore fails the comparisons below,
    // since no position is greater than that.
    auto at = [&](const std::string& f) { return std::find(order.begin(), order.end(), f) - order.begin(); };
    // The ground is hit at least twice, and only the first hit is compared with the throw below.
    EXPECT_GE(std::count(order.begin(), order.end(), "onAnimHitGround"), 2);
    EXPECT_LT(at("onAnimHitGround"), at("throwOutEnemy"));
    EXPECT_LT(at("throwOutEnemy"), at("onHitAnimEnd"));
    EXPECT_LT(at("onHitAnimEnd"), at("onGorillaActionEnd"));
    for (auto& e : clip->events) EXPECT_LE(e.time, clip->length);
}

// Every rig template carries its controller and has an object for every bone its clips move.
TEST_F(FigureContentTest, RigsHaveEveryBoneTheirClipsMove) {
    const std::vector<std::string> rigs = {
        "Characters/Models/Enemy", "Characters/Models/EnemyGiant", "Characters/Models/EnemyWithBat", "Characters/Models/EnemyThrower",
        "Characters/Models/EnemyKicker", "Characters/Models/EnemyOnBike", "Characters/Models/EnemyOnBikeGiant", "Characters/Models/EnemyOnBikeWithBet",
        "Characters/Models/EnemyTruck", "Characters/Models/EnemyTruckGiant", "Characters/Models/EnemyTruckWithBet", "Characters/Models/EnemyRammer",
        "Characters/Models/EnemyArmored", "Characters/Models/Hostage", "Player/LeftHand", "Player/RightHand",
        "Animals/Models/Gorilla1", "Animals/Models/Gorilla2", "Animals/Models/Elephant1", "Animals/Models/Elephant2",
        "Animals/Models/Eagle1", "Animals/Models/Eagle2", "Animals/Models/IslandBird", "Animals/Models/Bee1",
        "Animals/Models/Bee2", "Animals/Models/Skunk", "Animals/Models/Runner"};
    for (auto& key : rigs) {
        auto t = wc::Assets::loadTemplate(key);
        ASSERT_TRUE(t) << key;
        // The template is turned into a real object, because the bones are searched by name in its
        // hierarchy.
        wc::GameObject* go = wc::instantiate(*t);
        ASSERT_TRUE(go) << key;
        auto* animator = go->getComponent<wc::Animator>();
        ASSERT_TRUE(animator) << key;
        auto c = animator->controller.shared();
        ASSERT_TRUE(c) << key;
        // Goes through every clip of the controller, so a clip made for another skeleton shows up
        // here by the name of the bone it lacks.
        for (auto& clip : c->clips())
            for (auto& track : clip->tracks)
                EXPECT_TRUE(wc::PoseBinding::findByName(go, track.target)) << key << ": no \"" << track.target << "\" for " << clip->name;
        for (auto b : {wc::HumanBone::Hips, wc::HumanBone::Head}) {
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the key begins with the folder. Hands and animals are left out of the check
            // for hips and head.
            if (key.rfind("Characters/Models/", 0) == 0) {
                EXPECT_TRUE(animator->boneTransform(b)) << key;
            }
        }
        // Removed at once, so that the figures do not pile up in the scene while the list is
        // worked through.
        wc::Engine::destroyImmediate(go);
    }
}

// The designer's manual names every controller and clip.
TEST_F(FigureContentTest, ManualListsEveryControllerAndClip) {
    // If the manual cannot be opened the text stays empty, and each file below is then reported as
    // not listed.
    std::ifstream in(contentDir() + "/README.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string manual = ss.str();
    fs::path root = fs::path(contentDir()) / "Resources" / "Animations";
    for (auto& e : fs::recursive_directory_iterator(root)) {
        // Unlike controllerKeys(), this takes every JSON file, so clips need an entry in the
        // manual as well as controllers.
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), root).replace_extension("").generic_string();
        // Files under Samples/ need no entry in the manual.
        if (rel.rfind("Samples/", 0) == 0) continue;
        // The backticks are part of the search. Without them "Humanoid/Enemy" would be found
        // inside "Humanoid/EnemyGiant" and its own missing entry would go unnoticed.
        EXPECT_NE(manual.find("`" + rel + "`"), std::string::npos) << "content/README.md does not list " << rel;
    }
}

}  // namespace game::test
