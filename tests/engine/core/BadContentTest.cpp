/*
 * These tests feed damaged scenes, templates and build lists to the loader and check that each
 * fault is logged a fixed number of times while whatever can still be read is loaded. Most write a
 * file through the fixture, load it additively, then compare the problem log and the resulting
 * objects. The log grows during a test, so totals checked late include the lines of earlier steps.
 * Limits on nesting, object count and number range are covered as well as plain mistakes.
 */
#include "tests/engine/core/CoreTest.h"

#include <climits>
#include <filesystem>
#include <limits>

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace wc::test {
namespace {

class BadContentTest : public CoreTest {
protected:
    // Each call overwrites the same Bad.json and keeps its path in `file` for the log checks that
    // follow. The additive mode leaves scenes already loaded in place. The result is null when the
    // scene is refused as a whole.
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
            // The bool adds 0 or 1, so a missing line and a repeated line both fail the check for
            // exactly one.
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
    // One line for each of the four faults on Cage. The total also proves that Gate, whose fields
    // are all good, logged nothing.
    EXPECT_EQ(problems().size(), 4u);
    // What could be read was read.
    GameObject* cage = s->findRoot("Zoo")->findChild("Cage");
    auto* rc = cage->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->label, "cage");
    // The text "fast" is rejected and the field keeps its default, while the label in the same
    // component is still applied.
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
    // A brings in B, and B names A again. The line names B's file because the entry that closes
    // the loop stands there.
    expectOneLine({b, "template cycle through \"Loop/A\""});
    EXPECT_EQ(problems().size(), 1u);
    GameObject* start = s->findRoot("Start");
    ASSERT_NE(start, nullptr);
    // Just the looping entry is dropped: its sibling Leaf is still built, so Start holds B and B
    // holds Leaf.
    EXPECT_NE(start->findPath("B/Leaf"), nullptr);
    EXPECT_NE(s->findRoot("After"), nullptr);
    // Instantiating the template itself stops at the cycle too, without a second line.
    GameObject* copy = instantiate(*Assets::loadTemplate("Loop/A"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->findPath("B/Leaf"), nullptr);
    EXPECT_EQ(countProblems("template cycle"), 1);
    (void)a;
}

TEST_F(BadContentTest, ALayerMissingFromTheTableIsOneLineHoweverManyFilesUseIt) {
    writeContent("Resources/Kit/Rock.json", R"({"name": "Rock", "layer": "Lava"})");
    writeContent("Resources/Kit/Tree.json", R"({"name": "Tree", "layer": "Lava"})");
    Scene* s = load(R"({"roots": [{"template": "Kit/Rock"}, {"template": "Kit/Tree"}, {"name": "Hill", "layer": "Lava"}]})");
    ASSERT_NE(s, nullptr);
    // Two templates and one scene object name the same layer, three uses in three files, yet the
    // missing name is logged once.
    EXPECT_EQ(countProblems("unknown layer \"Lava\""), 1);
    EXPECT_EQ(s->findRoot("Tree")->layer(), 0) << "the default layer";
}

TEST_F(BadContentTest, MissingTemplateAndBadShapesAreSkipped) {
    Scene* s = load(R"({"roots": [
        {"template": "Props/Missing", "name": "Ghost"},
        {"name": "Box", "active": "yes", "layer": "NoSuchLayer", "position": [1, 2], "components": {"type": "Recorder"}},
        42,
        {"name": "Fine", "components": [{"label": "no type"}]}]})");
    ASSERT_NE(s, nullptr);
    // A root whose template is missing is dropped entirely, unlike Box below, which is built with
    // defaults for its four bad fields.
    expectOneLine({file, "Ghost", "template \"Props/Missing\" not found"});
    expectOneLine({file, "Box", "\"active\" must be a bool"});
    expectOneLine({file, "Box", "unknown layer \"NoSuchLayer\""});
    expectOneLine({file, "Box", "expected an array of 3 numbers"});
    expectOneLine({file, "Box", "\"components\" must be a list"});
    // The bare 42 has no name to report, so the check can ask for the file alone.
    expectOneLine({file, "an object entry must be a JSON object"});
    expectOneLine({file, "Fine", "a component without a \"type\""});
    EXPECT_EQ(s->findRoot("Ghost"), nullptr);
    ASSERT_NE(s->findRoot("Box"), nullptr);
    EXPECT_TRUE(s->findRoot("Box")->activeSelf());
    EXPECT_NE(s->findRoot("Fine"), nullptr);
}

TEST_F(BadContentTest, UnreadableSceneLeavesTheLoadedOnesAlone) {
    // This object is in place before any bad load, so finding it afterwards shows that the
    // failures did not unload what was there.
    GameObject::create("Here");
    EXPECT_EQ(load("{ not json"), nullptr);
    expectOneLine({file, "not valid JSON"});
    EXPECT_EQ(load(R"({"name": "NoRoots"})"), nullptr);
    expectOneLine({file, "a scene needs a \"roots\" list"});
    EXPECT_NE(GameObject::find("Here"), nullptr);
    // A scene in the build list that is missing: the single load is skipped entirely.
    SceneManager::loadBuildList(writeContent("build.json", R"({"scenes": ["scenes/Gone.json"]})"));
    SceneManager::loadScene(0);
    step();
    EXPECT_NE(GameObject::find("Here"), nullptr);
    // The list itself is accepted although its scene does not exist. The fault is logged once
    // across reading the list, asking for the scene and running a frame.
    EXPECT_EQ(countProblems("Gone.json: not found"), 1);
}

// Each case: what the load gives, and the one line naming the file and what is wrong.
TEST_F(BadContentTest, WrongTypesAndDirectoriesGiveOneLineAndASafeDefault) {
    writeContent("Resources/Dir.json/x.json", "{}");
    std::string dirScene = writeContent("scenes/Folder.json/x.json", "{}");
    struct Case {
        const char* text;  // scene file; null: load the folder Folder.json
        bool loads;
        const char* file;  // named in the first line
        const char* line;
    };
    const Case cases[] = {
        {R"({"name": 5, "roots": []})", true, "Bad.json", "/name must be a string"},
        {R"({"name": null, "roots": []})", true, "Bad.json", "/name must be a string"},
        {R"({"roots": {"name": "A"}})", false, "Bad.json", "a scene needs a \"roots\" list"},
        {R"([1, 2])", false, "Bad.json", "not a JSON object"},
        {R"({"roots": [{"template": "Dir"}]})", true, "Dir.json", "is a directory"},
        {nullptr, false, "Folder.json", "is a directory"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh run, so nothing remembered from the previous case can
        // silence its line. The log size is taken after the reset, which makes problems()[before]
        // the first line this case adds.
        Engine::resetRun();
        size_t before = problems().size();
        // The x.json written earlier exists just to make Folder.json a folder. Its parent path is
        // therefore a directory with the name of a scene file.
        Scene* s = c.text ? load(c.text) : SceneManager::loadSceneFileNow(std::filesystem::path(dirScene).parent_path().string(), LoadSceneMode::Additive);
        EXPECT_EQ(s != nullptr, c.loads) << c.line;
        ASSERT_GT(problems().size(), before) << c.line;
        EXPECT_NE(problems()[before].find(c.file), std::string::npos) << problems()[before];
        EXPECT_NE(problems()[before].find(c.line), std::string::npos) << problems()[before];
        // This holds for the first two cases, where the name is a number or null. The scene then
        // takes its name from the file, Bad.json giving "Bad". The third case also contains "name"
        // but loads no scene.
        if (s && c.text && std::string(c.text).find("name") != std::string::npos) {
            EXPECT_EQ(s->name(), "Bad");
        }
    }
    // A build list entry that names a folder.
    Engine::resetRun();
    SceneManager::loadBuildList(writeContent("build.json", R"({"scenes": ["scenes/Folder.json", 7]})"));
    SceneManager::loadScene(0);
    step();
    EXPECT_EQ(countProblems("Folder.json: is a directory"), 2);
    // The number 7 is the second entry, reported by its zero-based place in the list, and it does
    // not stop the first entry from being used.
    EXPECT_EQ(countProblems("/scenes/1 is not a path"), 1);
}

TEST_F(BadContentTest, AFailedAssetLoadIsRememberedAndReportedOnce) {
    std::string broken = writeContent("Resources/Broken.json", "{");
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Assets::loadTemplate("Broken"), nullptr);
    expectOneLine({broken, "not valid JSON"});
    expectOneLine({"cannot load \"Broken\""});
    // Three attempts give two lines in all: one from reading the file, which carries its path, and
    // one from the asset load, which carries the key.
    EXPECT_EQ(problems().size(), 2u);
    // Not read again this run, even once mended; the next run reads it afresh.
    writeContent("Resources/Broken.json", "{}");
    EXPECT_EQ(Assets::loadTemplate("Broken"), nullptr);
    Assets::clearCache();
    // An empty object is enough to make a template, so non-null here means that the mended file
    // was read.
    EXPECT_NE(Assets::loadTemplate("Broken"), nullptr);
}

// Gives balanced brackets, for example nested(3) is "[[[]]]", so the text is well formed and depth
// is the only thing wrong with it.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST_F(BadContentTest, NestingPastTheLimitIsRefusedInOneLine) {
    EXPECT_EQ(load(R"({"roots": [], "deep": )" + nested(20000) + "}"), nullptr);
    expectOneLine({file, "nested deeper than"});
    // Objects nested inside objects through a chain of templates, each file legal alone:
    // 12 templates of 30 levels.
    for (int t = 0; t < 12; ++t) {
        // Files C0 to C10 each end in a reference to the next one, and C11 ends in a plain object,
        // so the chain is long but has no cycle.
        std::string inner = t < 11 ? R"({"template": "Chain/C)" + std::to_string(t + 1) + R"("})" : R"({"name": "End"})";
        // Wraps from the inside out, one "L" object a turn. Across the chain that makes 12 * 30 =
        // 360 levels, with "End" below them.
        for (int i = 0; i < 30; ++i) inner = R"({"name": "L", "children": [)" + inner + "]}";
        writeContent("Resources/Chain/C" + std::to_string(t) + ".json", inner);
    }
    Scene* s = load(R"({"roots": [{"template": "Chain/C0"}]})");
    ASSERT_NE(s, nullptr);
    expectOneLine({"objects nested deeper than"});
    // One line for the bracket file and one for the object chain. The second scene still loads,
    // cut off at the limit, whereas the first was refused outright.
    EXPECT_EQ(problems().size(), 2u);
}

TEST_F(BadContentTest, TemplateFanOutStopsAtTheObjectLimit) {
    // Two children a level over 24 levels would be 2^24 objects.
    for (int i = 0; i < 24; ++i)
        writeContent("Resources/Fan/T" + std::to_string(i) + ".json",
                     R"({"name": "N", "children": [{"template": "Fan/T)" + std::to_string(i + 1) +
                         R"("}, {"template": "Fan/T)" + std::to_string(i + 1) + R"("}]})");
    // T23 names this file twice, so it must exist, or the load could log a missing template as
    // well as the limit.
    writeContent("Resources/Fan/T24.json", R"({"name": "Leaf"})");
    Scene* s = load(R"({"roots": [{"template": "Fan/T0"}, {"name": "After"}]})");
    ASSERT_NE(s, nullptr);
    expectOneLine({"objects in one load; the rest is skipped"});
    // Stopping at the limit must not be mistaken for a cycle or a missing file, even though the
    // same templates are used over and over.
    EXPECT_EQ(countProblems("template"), 0);
    // The roots after the limit are skipped as well; the scene itself stays usable.
    EXPECT_EQ(s->findRoot("After"), nullptr);
    // T20 is four levels above the leaves, so it builds 1 + 2 + 4 + 8 + 16 = 31 objects. Its
    // success shows that the exhausted limit of the scene load does not carry over to a later one.
    EXPECT_NE(instantiate(*Assets::loadTemplate("Fan/T20")), nullptr);
}

TEST_F(BadContentTest, NumbersOutOfRangeAreClampedWithALine) {
    Scene* s = load(R"({"roots": [
        {"name": "A", "position": [1e300, 0, -1e300], "components": [{"type": "Recorder", "speed": 1e30}]},
        {"name": "B", "components": [{"type": "Recorder", "speed": 3000000000}]},
        {"name": "C", "components": [{"type": "Recorder", "speed": -1e30}]},
        {"name": "D", "components": [{"type": "Recorder", "speed": 12.9}]}]})");
    ASSERT_NE(s, nullptr);
    auto speed = [&](const char* n) { return s->findRoot(n)->getComponent<Recorder>()->speed; };
    EXPECT_EQ(speed("A"), INT_MAX);
    // 3000000000 is a whole number but above the largest int, 2147483647, so it is clamped just as
    // 1e30 is.
    EXPECT_EQ(speed("B"), INT_MAX);
    EXPECT_EQ(speed("C"), INT_MIN);
    // A fraction is cut off, not rounded, and that gives no line.
    EXPECT_EQ(speed("D"), 12);
    EXPECT_EQ(s->findRoot("A")->transform()->localPosition().x, std::numeric_limits<float>::max());
    // Five values are clamped: x and z of A's position, and the speeds of A, B and C.
    EXPECT_EQ(countProblems("is out of range"), 5);
    EXPECT_EQ(problems().size(), 5u);
}

TEST_F(BadContentTest, UnknownTypeByNameAtRunTime) {
    GameObject* g = GameObject::create("G");
    EXPECT_EQ(g->addComponentByName("Dragon"), nullptr);
    expectOneLine({"unknown component type \"Dragon\"", "G"});
    // The failed request leaves the object usable, so a known type can still be added to it.
    EXPECT_NE(g->addComponentByName("Recorder"), nullptr);
}

TEST_F(BadContentTest, AFieldSetTwiceInOneLoadKeepsTheLastValue) {
    writeContent("Resources/Props/Post.json", R"({"name": "Post", "components": [{"type": "Recorder"}],
        "children": [{"name": "A"}, {"name": "B"}]})");
    // The fields are set first by the entry's own components and then by the override, where "."
    // stands for the template's root. The paths begin with "P", the name given here, not with the
    // template's "Post".
    Scene* s = load(R"({"roots": [{"template": "Props/Post", "name": "P",
        "components": [{"type": "Recorder", "targets": ["P/A"], "target": "P/A"}],
        "overrides": {".": {"components": [{"type": "Recorder", "targets": ["P/B", "P/A", "P/B"], "target": "P/B"}]}}}]})");
    ASSERT_NE(s, nullptr);
    GameObject* p = s->findRoot("P");
    auto* r = p->getComponent<Recorder>();
    // The later list replaces the earlier one: three entries, not four. The repeated "P/B" is
    // kept, so a list is not reduced to distinct objects.
    ASSERT_EQ(r->targets.size(), 3u);
    EXPECT_EQ(r->targets[0].get(), p->findChild("B"));
    EXPECT_EQ(r->targets[1].get(), p->findChild("A"));
    EXPECT_EQ(r->target.get(), p->findChild("B"));
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
