#include "tests/engine/core/CoreTest.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace wc::test {
namespace {

class BadContentTest : public CoreTest {
protected:
    Scene* load(const std::string& text) {
        file = writeContent("scenes/Bad.json", text);
        return SceneManager::loadSceneFileNow(file, LoadSceneMode::Additive);
    }
    // Exactly one log line holding every one of `parts`.
    void expectOneLine(std::initializer_list<std::string> parts) {
        int n = 0;
        for (auto& p : problems()) {
            bool all = true;
            for (auto& part : parts) all = all && p.find(part) != std::string::npos;
            n += all;
        }
        EXPECT_EQ(n, 1) << *parts.begin();
    }
    std::string file;
};

TEST_F(BadContentTest, EachProblemIsOneLineWithFileAndPathAndLoadingGoesOn) {
    Scene* s = load(R"({"roots": [
        {"name": "Zoo", "children": [
          {"name": "Cage", "components": [
            {"type": "Unicorn"},
            {"type": "Recorder", "label": "cage", "colour": 3, "speed": "fast", "target": "Zoo/Nowhere"}]},
          {"name": "Gate", "components": [{"type": "Recorder", "label": "gate", "speed": 4, "peer": "Zoo/Cage:Recorder"}]}]}]})");
    ASSERT_NE(s, nullptr);
    expectOneLine({file, "Zoo/Cage", "unknown component type \"Unicorn\""});
    expectOneLine({file, "Zoo/Cage", "unknown field \"colour\""});
    expectOneLine({file, "Zoo/Cage", "expected a number"});
    expectOneLine({file, "Zoo/Cage", "\"Zoo/Nowhere\" does not resolve"});
    EXPECT_EQ(problems().size(), 4u);
    // What could be read was read.
    GameObject* cage = s->findRoot("Zoo")->findChild("Cage");
    auto* rc = cage->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->label, "cage");
    EXPECT_EQ(rc->speed, 0);
    EXPECT_FALSE(rc->target);
    auto* rg = s->findRoot("Zoo")->findChild("Gate")->getComponent<Recorder>();
    EXPECT_EQ(rg->speed, 4);
    EXPECT_EQ(rg->peer.get(), rc);
    EXPECT_EQ(Recorder::of("gate"), (Hooks{"create", "enable"}));
}

TEST_F(BadContentTest, TemplateCycleIsReportedOnceAndSkipped) {
    std::string a = writeContent("Resources/Loop/A.json", R"({"name": "A", "children": [{"template": "Loop/B"}]})");
    std::string b = writeContent("Resources/Loop/B.json", R"({"name": "B", "children": [{"template": "Loop/A"}, {"name": "Leaf"}]})");
    Scene* s = load(R"({"roots": [{"template": "Loop/A", "name": "Start"}, {"name": "After"}]})");
    ASSERT_NE(s, nullptr);
    expectOneLine({b, "template cycle through \"Loop/A\""});
    EXPECT_EQ(problems().size(), 1u);
    GameObject* start = s->findRoot("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->findPath("B/Leaf"), nullptr);
    EXPECT_NE(s->findRoot("After"), nullptr);
    // Instantiating the template itself stops at the cycle too.
    GameObject* copy = instantiate(*Assets::loadTemplate("Loop/A"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(countProblems("template cycle"), 2);
    (void)a;
}

TEST_F(BadContentTest, MissingTemplateAndBadShapesAreSkipped) {
    Scene* s = load(R"({"roots": [
        {"template": "Props/Missing", "name": "Ghost"},
        {"name": "Box", "active": "yes", "layer": "NoSuchLayer", "position": [1, 2], "components": {"type": "Recorder"}},
        42,
        {"name": "Fine", "components": [{"label": "no type"}]}]})");
    ASSERT_NE(s, nullptr);
    expectOneLine({file, "Ghost", "template \"Props/Missing\" not found"});
    expectOneLine({file, "Box", "\"active\" must be a bool"});
    expectOneLine({file, "Box", "unknown layer \"NoSuchLayer\""});
    expectOneLine({file, "Box", "expected an array of 3 numbers"});
    expectOneLine({file, "Box", "\"components\" must be a list"});
    expectOneLine({file, "an object entry must be a JSON object"});
    expectOneLine({file, "Fine", "a component without a \"type\""});
    EXPECT_EQ(s->findRoot("Ghost"), nullptr);
    ASSERT_NE(s->findRoot("Box"), nullptr);
    EXPECT_TRUE(s->findRoot("Box")->activeSelf());
    EXPECT_NE(s->findRoot("Fine"), nullptr);
}

TEST_F(BadContentTest, UnreadableSceneLeavesTheLoadedOnesAlone) {
    GameObject::create("Here");
    EXPECT_EQ(load("{ not json"), nullptr);
    expectOneLine({file, "cannot be read as JSON"});
    EXPECT_EQ(load(R"({"name": "NoRoots"})")->rootCount(), 0);
    expectOneLine({file, "a scene needs a \"roots\" list"});
    EXPECT_NE(GameObject::find("Here"), nullptr);
    // A scene in the build list that is missing: the single load is skipped entirely.
    SceneManager::loadBuildList(writeContent("build.json", R"({"scenes": ["scenes/Gone.json"]})"));
    SceneManager::loadScene(0);
    step();
    EXPECT_NE(GameObject::find("Here"), nullptr);
    EXPECT_EQ(countProblems("Gone.json: cannot be read as JSON"), 1);
}

TEST_F(BadContentTest, UnknownTypeByNameAtRunTime) {
    GameObject* g = GameObject::create("G");
    EXPECT_EQ(g->addComponentByName("Dragon"), nullptr);
    expectOneLine({"unknown component type \"Dragon\"", "G"});
    EXPECT_NE(g->addComponentByName("Recorder"), nullptr);
}

TEST_F(BadContentTest, AFieldSetTwiceInOneLoadKeepsTheLastValue) {
    writeContent("Resources/Props/Post.json", R"({"name": "Post", "components": [{"type": "Recorder"}],
        "children": [{"name": "A"}, {"name": "B"}]})");
    Scene* s = load(R"({"roots": [{"template": "Props/Post", "name": "P",
        "components": [{"type": "Recorder", "targets": ["P/A"], "target": "P/A"}],
        "overrides": {".": {"components": [{"type": "Recorder", "targets": ["P/B", "P/A", "P/B"], "target": "P/B"}]}}}]})");
    ASSERT_NE(s, nullptr);
    GameObject* p = s->findRoot("P");
    auto* r = p->getComponent<Recorder>();
    ASSERT_EQ(r->targets.size(), 3u);
    EXPECT_EQ(r->targets[0].get(), p->findChild("B"));
    EXPECT_EQ(r->targets[1].get(), p->findChild("A"));
    EXPECT_EQ(r->target.get(), p->findChild("B"));
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
