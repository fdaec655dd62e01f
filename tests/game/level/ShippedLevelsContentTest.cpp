#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/animals/EagleTriggerBtn.h"
#include "game/level/AnimalCage.h"
#include "game/level/LevelObject.h"
#include "tests/support/game/ZoneTest.h"

namespace game::test {
namespace {

using nlohmann::json;

// The level list, the roster and the forced bee levels of the shipped main scene.
const json& shippedSettings() {
    static const json settings = [] {
        std::ifstream in(std::string(WILDCALL_SOURCE_DIR) + "/content/scenes/Main.json");
        json scene = json::parse(in, nullptr, false);
        if (!scene.is_discarded())
            for (auto& root : scene["roots"])
                for (auto& c : root.value("components", json::array()))
                    if (c.value("type", "") == "GameSettings") return c;
        return json::object();
    }();
    return settings;
}

// "Assets/Resources/Levels/Level1.prefab" -> "Levels/Level1"
std::string templateOf(std::string path) {
    const std::string prefix = "Assets/Resources/", suffix = ".prefab";
    if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
    if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        path.resize(path.size() - suffix.size());
    return path;
}

int shippedLevelCount() { return int(shippedSettings().value("levelsPrefabsPaths", json::array()).size()); }

class ShippedLevelsContentTest : public ZoneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ZoneTest::SetUp();
        installLevelModules();
    }
    // The animal types a player has at the start of level `n`: the unlocked roster entries
    // and those whose cage stood on an earlier level.
    static std::set<std::string> animalsAtStart(int n) {
        std::set<std::string> out;
        for (auto& a : shippedSettings()["animalsData"]) {
            const bool free = !a.value("lockedOnInit", true);
            const bool caged = a.value("hasCageOnLevel", false) && a.value("level", 0) < n;
            if (free || caged) out.insert(a.value("animalType", ""));
        }
        return out;
    }
    static std::string typeOfAnimalID(const std::string& id) {
        for (auto& a : shippedSettings()["animalsData"])
            if (a.value("animalID", "") == id) return a.value("animalType", "");
        return "";
    }
    static std::string levelPath(int n) {
        return templateOf(shippedSettings()["levelsPrefabsPaths"][n - 1].get<std::string>());
    }
    // The level as the game makes it, with the player, after the zones' start.
    void loadLevel(const std::string& path) {
        makePlayer();
        auto tpl = wc::Assets::loadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        wc::GameObject* level = wc::instantiate(*tpl);
        ASSERT_NE(level->getComponent<LevelObject>(), nullptr) << path;
        level->getComponent<LevelObject>()->isRuntime = true;
        level->setActive(true);
        step();  // the zones gather their characters at start
    }
    static bool forcedBees(int n) {
        const std::string list = "," + shippedSettings().value("beesModeForcedLevels", std::string()) + ",";
        return list.find("," + std::to_string(n) + ",") != std::string::npos;
    }
};

TEST_P(ShippedLevelsContentTest, EveryZoneIsOnTheChainHoldsEnemiesAndGoalsItsAnimalsCanClear) {
    const int n = GetParam();
    const std::string path = levelPath(n);
    ASSERT_NO_FATAL_FAILURE(loadLevel(path));

    std::vector<ActionZone*> chain;
    for (ActionZone* z : ActionZone::allZones())
        if (z->isFirstZone) chain.push_back(z);
    ASSERT_EQ(chain.size(), 1u) << path << ": one first zone";
    while (chain.back()->followingZone()) chain.push_back(chain.back()->followingZone());
    EXPECT_EQ(chain.size(), ActionZone::allZones().size()) << path << ": every zone is reached";
    EXPECT_GE(chain.size(), 2u) << path;
    EXPECT_LE(chain.size(), 5u) << path;

    std::set<std::string> have = animalsAtStart(n);
    if (forcedBees(n)) have.insert("Special");
    for (ActionZone* z : chain) {
        const std::string where = path + "/" + z->gameObject()->name();
        int bad = 0;
        for (auto& c : z->zoneCharacters)
            if (c && !c->isGood) ++bad;
        EXPECT_GE(bad, 1) << where << ": enemies to clear";
        // A wall or button lets the camera go 0.5 s after it breaks, whatever turned it since:
        // a second goal in the zone would lose its camera turn and could stay out of view.
        EXPECT_LE(z->elephantBreakWalls.size() + z->eagleTriggerBtns.size() + z->gorillaBreakableObjects.size(), 1u)
            << where << ": one goal object a zone";
        if (z->hasElephantBreakWalls()) {
            EXPECT_TRUE(have.count("Elephant")) << where << ": a wall needs the elephant";
        }
        if (!z->eagleTriggerBtns.empty()) {
            EXPECT_TRUE(have.count("Eagle") || have.count("Special")) << where << ": a button needs the eagle or bees";
        }
        if (z->hasGorillaBreakableObjects()) {
            EXPECT_TRUE(have.count("Gorilla") && !forcedBees(n)) << where << ": a breakable needs the gorilla";
        }
        if (ZoneAnimalCage* cage = z->animalCage()) {
            const std::string type = typeOfAnimalID(cage->cageAnimalID());
            EXPECT_FALSE(type.empty()) << where << ": the cage's animal is in the roster";
            have.insert(type);  // freed for the zones after this one
        }
    }
    EXPECT_EQ(countProblems(""), 0) << (problems().empty() ? "" : problems().front());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelsContentTest, ::testing::Range(1, shippedLevelCount() + 1),
                         [](const auto& i) { return "Level" + std::to_string(i.param); });

// A desert level stands on sand and a snow level on snow, islands and low land alike; the
// green of the jungle and dusk levels is on neither.
TEST_P(ShippedLevelsContentTest, EveryIslandAndTheLowLandWearTheirThemesGround) {
    const int n = GetParam();
    const int theme = shippedSettings()["levelsSettingsIDs"][n - 1].get<int>();
    const std::string want = theme == 2 ? "Sand" : theme == 3 ? "Snow" : "";
    loadLevel(levelPath(n));
    int grounds = 0;
    for (wc::Renderer* r : wc::GameObject::findObjectsOfType<wc::Renderer>()) {
        wc::GameObject* go = r->gameObject();
        const bool top = go->name() == "Top" && go->transform()->parent() && go->transform()->parent()->gameObject()->name() == "Island";
        if (!top && go->name() != "Ground") continue;
        ++grounds;
        const std::string mat = r->sharedMaterialRefs.empty() ? "" : r->sharedMaterialRefs[0].path();
        if (want.empty()) {
            EXPECT_EQ(mat.find("Sand"), std::string::npos) << levelPath(n) << " " << go->name() << " " << mat;
            EXPECT_EQ(mat.find("Snow"), std::string::npos) << levelPath(n) << " " << go->name() << " " << mat;
        } else {
            EXPECT_NE(mat.find(want), std::string::npos) << levelPath(n) << " " << go->name() << " wears " << mat << ", not " << want;
        }
    }
    EXPECT_GT(grounds, 1) << levelPath(n);
}

TEST(ShippedLevelListTest, EveryLevelHasAThemeThatExists) {
    const json& s = shippedSettings();
    ASSERT_GE(shippedLevelCount(), 1);
    ASSERT_EQ(s["levelsSettingsIDs"].size(), s["levelsPrefabsPaths"].size());
    std::set<int> themes;
    for (auto& t : s["settingsConfig"]) themes.insert(t.value("settingID", -1));
    for (auto& id : s["levelsSettingsIDs"]) EXPECT_TRUE(themes.count(id.get<int>())) << id;
    for (auto& a : s["animalsData"])
        if (a.value("hasCageOnLevel", false)) {
            EXPECT_LE(a.value("level", 0), shippedLevelCount()) << a.value("animalID", "") << "'s cage level is shipped";
        }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// An eagle flies 30 m/s for 2.5 s; the button must also be in the view of the enter point.
constexpr float kEagleReach = 30;
// The elephant starts beside the player and runs about 18 m before it vanishes.
constexpr float kElephantReach = 15;

// The calls the shipped bar's eagle button holds at once (`maxItems`, 1 when not set).
int eagleButtonCalls() {
    std::ifstream in(std::string(WILDCALL_SOURCE_DIR) + "/content/Resources/UI/AnimalButtonsBar.json");
    json bar = json::parse(in, nullptr, false);
    if (bar.is_discarded()) return 1;
    for (auto& b : bar["children"])
        for (auto& c : b.value("components", json::array()))
            if (c.value("animalType", "") == "Eagle") return std::max(1, c.value("maxItems", 1));
    return 1;
}

bool hasTrigger(wc::GameObject* go) {
    for (wc::Collider* c : go->getComponentsInChildren<wc::Collider>(true))
        if (c->isTrigger()) return true;
    return false;
}

// Walls and eagle buttons can be cleared by the calls the bar holds: each stands within its
// animal's reach of the zone's enter point, has the trigger its animal touches, and a zone
// holds no more eagle buttons than the bar's eagle button holds calls.
TEST_P(ShippedLevelsContentTest, WallsAndEagleButtonsAreWithinReachOfTheCallsTheBarHolds) {
    const int n = GetParam();
    const std::string path = levelPath(n);
    ASSERT_NO_FATAL_FAILURE(loadLevel(path));
    const int calls = eagleButtonCalls();
    for (ActionZone* z : ActionZone::allZones()) {
        const std::string where = path + "/" + z->gameObject()->name();
        const wc::Vec3 from = z->enterPos();
        EXPECT_LE(int(z->eagleTriggerBtns.size()), calls) << where << ": more eagle buttons than the bar holds calls";
        for (auto& g : z->eagleTriggerBtns) {
            auto* b = dynamic_cast<EagleTriggerBtn*>(g.get());
            ASSERT_NE(b, nullptr) << where;
            EXPECT_TRUE(b->button && hasTrigger(b->button.get())) << where << ": the button needs a trigger";
            EXPECT_LE(glm::distance(b->transform()->position(), from), kEagleReach) << where;
        }
        for (auto& g : z->elephantBreakWalls) {
            wc::GameObject* w = g.owner->gameObject();
            EXPECT_TRUE(hasTrigger(w)) << where << ": the wall needs a trigger";
            EXPECT_LE(glm::distance(w->transform()->position(), from), kElephantReach) << where;
        }
    }
}

}  // namespace
}  // namespace game::test
