/*
 * Loads scenes from JSON files written by the fixture and checks what exists, which hooks have run
 * and what is reported at each stage. SetUp writes three scenes and a build list, loads the first
 * and steps one frame, so each test begins with Boot active but its objects not yet started. Loads
 * are queued and finish at the end of a stepped frame, after that frame's hooks; loadSceneFileNow
 * alone builds its scene inside the call. The tests then follow the hook journal, scene counts and
 * async handles through replacing, adding, holding and unloading.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace wc::test {
namespace {

class SceneLoadTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        writeContent("scenes/Boot.json", R"({"roots": [
            {"name": "Splash", "components": [{"type": "Recorder", "label": "splash"}]},
            {"name": "Keeper", "components": [{"type": "Recorder", "label": "keeper"}]}]})");
        // Level refers to its child by path and to a component as "object:type". Player comes
        // after Level in the file, so such references can be resolved only once all roots have
        // been built.
        writeContent("scenes/Main.json", R"({"roots": [
            {"name": "Level", "components": [{"type": "Recorder", "label": "level", "target": "Level/Spot", "peer": "Player:Recorder"}],
             "children": [{"name": "Spot", "position": [1, 2, 3]}]},
            {"name": "Player", "components": [{"type": "Recorder", "label": "player"}]}]})");
        // The scene's own name differs from its file name, so the tests can tell the loaded
        // scene's name from the build list entry.
        writeContent("scenes/UI.json", R"({"name": "Interface", "roots": [{"name": "Canvas", "components": [{"type": "Recorder", "label": "ui"}]}]})");
        // The order in this list gives the build indices: Boot 0, Main 1, UI 2.
        ASSERT_TRUE(SceneManager::loadBuildList(writeContent("build.json",
                                                             R"({"scenes": ["scenes/Boot.json", "scenes/Main.json", "scenes/UI.json"]})")));
        SceneManager::loadScene(0);
        // The queued load completes at the end of this frame, so Boot's objects have had create
        // and enable but no start yet.
        step();
        ASSERT_NE(SceneManager::activeScene()->findRoot("Splash"), nullptr);
    }
};

TEST_F(SceneLoadTest, BuildListNamesAndIndices) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::buildIndexByName("Main"), 1);
    // A build entry is found by its file name without extension or by its full listed path; an
    // unknown name gives -1.
    EXPECT_EQ(SceneManager::buildIndexByName("scenes/UI.json"), 2);
    EXPECT_EQ(SceneManager::buildIndexByName("Nope"), -1);
    EXPECT_EQ(SceneManager::buildScenePath(1), "scenes/Main.json");
    Scene* boot = SceneManager::activeScene();
    EXPECT_EQ(boot->name(), "Boot");
    EXPECT_EQ(boot->buildIndex(), 0);
    // An index outside the list gives a null operation and one reported problem, not a failed load
    // later on.
    EXPECT_EQ(SceneManager::loadSceneAsync(7), nullptr);
    EXPECT_EQ(countProblems("build index 7 is not in the build list"), 1);
}

TEST_F(SceneLoadTest, SingleLoadReplacesAllButPersistentObjects) {
    // Keeper is a root of Boot, so without this mark it would go away with that scene.
    SceneManager::activeScene()->findRoot("Keeper")->markPersistent();
    Recorder::journal.clear();
    SceneManager::loadScene("Main");
    EXPECT_EQ(SceneManager::activeScene()->name(), "Boot");  // queued until the frame ends
    step();
    Scene* main = SceneManager::activeScene();
    EXPECT_EQ(main->name(), "Main");
    EXPECT_EQ(main->buildIndex(), 1);
    // Persistent objects outlive their scene without adding to the scene count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Boot's objects had their first frame here; the load comes at its end.
    EXPECT_EQ(Recorder::of("splash"), (Hooks{"start", "update", "late", "disable", "destroy"}));
    // Keeper has the same first frame as Splash, but no disable or destroy follows.
    EXPECT_EQ(Recorder::of("keeper"), (Hooks{"start", "update", "late"}));
    GameObject* keeper = GameObject::find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->persistent());
    // References inside the scene resolve by path.
    auto* level = main->findRoot("Level")->getComponent<Recorder>();
    EXPECT_EQ(level->target.get(), main->findRoot("Level")->findChild("Spot"));
    EXPECT_EQ(level->peer.get(), main->findRoot("Player")->getComponent<Recorder>());
    EXPECT_EQ(level->target->transform()->position(), Vec3(1, 2, 3));
    // A second single load keeps it too.
    SceneManager::loadScene(1);
    step();
    EXPECT_NE(GameObject::find("Keeper"), nullptr);
    // The last hook is still a per-frame one, so the second load neither disabled nor destroyed
    // Keeper.
    EXPECT_EQ(Recorder::of("keeper").back(), "late");
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::loadScene(2, LoadSceneMode::Additive);
    step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Boot");
    Scene* ui = SceneManager::sceneByName("Interface");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->buildIndex(), 2);
    // New objects go into the active scene, which an additive load leaves unchanged until
    // setActiveScene is called.
    EXPECT_EQ(GameObject::create("New")->scene(), SceneManager::activeScene());
    EXPECT_TRUE(SceneManager::setActiveScene(ui));
    EXPECT_EQ(GameObject::create("New")->scene(), ui);
    // Unload by handle in the background.
    int unloaded = 0;
    // The callback can still read the scene's name, so the scene object is valid while listeners
    // are told. Adding the comparison counts one for a match.
    SceneManager::addSceneUnloaded([&](Scene* s) { unloaded += s->name() == "Interface"; });
    auto op = SceneManager::unloadSceneAsync(SceneManager::sceneByHandle(ui->handle()));
    ASSERT_NE(op, nullptr);
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(Recorder::of("ui").back(), "destroy");
    // The unloaded scene was the active one, so the remaining scene takes over that role.
    EXPECT_EQ(SceneManager::activeScene()->name(), "Boot");
}

TEST_F(SceneLoadTest, LoadedNotificationComesAfterCreationHooks) {
    std::vector<std::string> seen;
    // The listener writes into the hook journal as well, so its call can be placed among the
    // creation hooks.
    SceneManager::addSceneLoaded([&](Scene* s, LoadSceneMode mode) {
        seen.push_back(s->name() + "@" + std::to_string(s->buildIndex()) + (mode == LoadSceneMode::Single ? " single" : " additive"));
        Recorder::journal.push_back("loaded:" + s->name());
    });
    Recorder::journal.clear();
    SceneManager::loadScene(1);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Main@1 single"}));
    auto& j = Recorder::journal;
    // A missing entry gives the journal's length, the largest possible value, so a creation hook
    // that did not run fails the comparisons below.
    auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(at("level:create"), at("loaded:Main"));
    EXPECT_LT(at("player:enable"), at("loaded:Main"));
    // Start hooks come with the next frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "level:start"), 0);
}

TEST_F(SceneLoadTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = SceneManager::loadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load cannot activate before the hold is in place.
    op->allowSceneActivation = false;
    int completed = 0;
    // Adds one only if the operation already counts as done inside its own callback, so the final
    // 1 checks that order too.
    op->completed = [&](AsyncOperation& o) { completed += o.isDone(); };
    step();
    // After one frame the load is under way but not ready, so its progress lies strictly between 0
    // and 0.9.
    EXPECT_GT(op->progress(), 0.f);
    EXPECT_LT(op->progress(), 0.9f);
    // Many more frames than the load needs; progress must stop at 0.9 and the old scene stay
    // active for as long as activation is held.
    step(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene()->name(), "Boot");
    op->allowSceneActivation = true;
    // With the scene already loaded, a single frame is enough to activate it.
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(completed, 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Main");
    EXPECT_EQ(SceneManager::activeScene(), op->scene());
}

TEST_F(SceneLoadTest, AWaitingLoadBuildsItsSceneAheadUnseenWithTheIdsOfItsFrame) {
    // Ids of the loaded objects counted from an object made just before the load's frame.
    auto load = [&](bool ahead) {
        // Runs the same load with building ahead switched on or off, so the two results can be
        // compared.
        Assets::setLoadAhead(ahead);
        auto op = SceneManager::loadSceneAsync(1);
        op->allowSceneActivation = false;
        Recorder::journal.clear();
        // Gives the held load time to finish reading and, if allowed, to build its objects.
        step(10);
        // Built or not, nothing of it is in a scene or has had a hook yet.
        EXPECT_EQ(SceneManager::sceneByName("Main"), nullptr);
        EXPECT_TRUE(Recorder::of("level").empty());
        // Taken just before activation. Objects built ahead existed earlier than this marker, so
        // their ids come out larger only if they are given out at activation.
        const int before = GameObject::create("Marker")->instanceId();
        op->allowSceneActivation = true;
        step();
        EXPECT_EQ(Recorder::of("level"), (std::vector<std::string>{"create", "enable"}));
        GameObject* level = SceneManager::activeScene()->findRoot("Level");
        GameObject* player = SceneManager::activeScene()->findRoot("Player");
        EXPECT_TRUE(level && player);
        // An ASSERT macro cannot be used in a lambda that returns a value, so a failed look-up
        // returns an empty list instead of going on with null pointers.
        if (!level || !player) return std::vector<int>{};
        auto* r = level->getComponent<Recorder>();
        // The references must also hold for objects that were built before they belonged to any
        // scene.
        EXPECT_EQ(r->target.get(), level->findPath("Spot"));
        EXPECT_EQ(r->peer.get(), player->getComponent<Recorder>());
        // Distances from the marker, as absolute ids differ between the two runs.
        return std::vector<int>{level->instanceId() - before, r->instanceId() - before, player->instanceId() - before};
    };
    std::vector<int> built = load(true);
    // Back to Boot, so the second run replaces the same scene as the first.
    SceneManager::loadScene(0);
    step();
    std::vector<int> plain = load(false);
    Assets::setLoadAhead(true);
    // at() throws on an empty list, so a run that ended early fails here without reading past the
    // end.
    EXPECT_GT(built.at(0), 0);
    // Equal distances mean that building ahead leaves the order and spacing of ids as they are in
    // a plain load.
    EXPECT_EQ(built, plain);
}

TEST_F(SceneLoadTest, HighPriorityLoadsInFewerFrames) {
    auto frames = [&](LoadPriority p) {
        SceneManager::setBackgroundLoadingPriority(p);
        auto op = SceneManager::loadSceneAsync(2, LoadSceneMode::Additive);
        int n = 0;
        // The limit of 100 frames keeps a load that does not finish from hanging the test.
        while (!op->isDone() && n < 100) {
            step();
            ++n;
        }
        return n;
    };
    int low = frames(LoadPriority::Low);
    int high = frames(LoadPriority::High);
    EXPECT_LT(high, low);
    // Even at high priority the load is not done before a frame has been stepped.
    EXPECT_GE(high, 1);
}

TEST_F(SceneLoadTest, TemplateInstancesWithOverrides) {
    // The template has an inactive child, so the instances can show whether an override switched
    // on just the one it names.
    writeContent("Resources/Props/Crate.json", R"({"name": "Crate", "components": [{"type": "Recorder", "label": "crate", "speed": 1}],
        "children": [{"name": "Lid", "active": false, "components": [{"type": "Recorder", "label": "lid"}]}]})");
    // Stack uses Crate twice, once by key and once by its prefab path, so a template is nested
    // inside another template.
    writeContent("Resources/Props/Stack.json", R"({"name": "Stack", "children": [
        {"template": "Props/Crate", "name": "Bottom"},
        {"template": "Assets/Resources/Props/Crate.prefab", "name": "Top", "position": [0, 1, 0]}]})");
    // Override keys are paths below the instance: "Top" changes one field of its Recorder and
    // "Top/Lid" switches that child on.
    Scene* s = SceneManager::loadSceneFileNow(writeContent("scenes/Yard.json", R"({"roots": [
        {"template": "Props/Stack", "name": "Stack1", "position": [5, 0, 0],
         "overrides": {"Top": {"components": [{"type": "Recorder", "speed": 9}]}, "Top/Lid": {"active": true}}}]})"),
                                              LoadSceneMode::Additive);
    ASSERT_NE(s, nullptr);
    GameObject* stack = s->findRoot("Stack1");
    ASSERT_NE(stack, nullptr);
    GameObject* top = stack->findPath("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getComponents<Recorder>().size(), 1u);  // the override merged into the template's
    EXPECT_EQ(top->getComponent<Recorder>()->speed, 9);
    // The override gives only speed, so the label still comes from the template.
    EXPECT_EQ(top->getComponent<Recorder>()->label, "crate");
    // Bottom comes from the same template and keeps speed 1, so an override changes one instance
    // and not the shared data.
    EXPECT_EQ(stack->findPath("Bottom")->getComponent<Recorder>()->speed, 1);
    EXPECT_TRUE(top->findChild("Lid")->activeSelf());
    EXPECT_FALSE(stack->findPath("Bottom/Lid")->activeSelf());
    // position() includes the parents: Stack1 at (5, 0, 0) plus Top's own (0, 1, 0) gives (5, 1,
    // 0).
    EXPECT_EQ(top->transform()->position(), Vec3(5, 1, 0));
    // Both lids share this label, yet there is one create and one enable: the lid under Bottom is
    // inactive and gets no hooks. No start appears, as no frame has been stepped since the load.
    EXPECT_EQ(Recorder::of("lid"), (Hooks{"create", "enable"}));
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
