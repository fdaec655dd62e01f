/*
 * These tests check that loading assets ahead of need changes nothing a caller can observe: the
 * same template data, the same problem lines and the same scene objects come out with it or
 * without it. The fixture writes two templates, Outer naming Inner as a child, so that a load
 * ahead has a dependency to follow. Global switches and caches in Assets are shared by the tests,
 * so they clear or restore them around each comparison.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/AheadWork.h"
#include "engine/core/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace wc::test {
namespace {

class AssetsAheadTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        writeContent("Resources/Kit/Outer.json", R"({"name": "Outer", "children": [{"template": "Kit/Inner"}, {"name": "Plain"}]})");
        writeContent("Resources/Kit/Inner.json", R"({"name": "Inner", "components": [{"type": "Recorder", "label": "inner"}]})");
    }
};

TEST_F(AssetsAheadTest, ATemplateLoadedAheadIsTheOneALoadReadsAndTheTemplatesItNamesFollow) {
    Assets::loadAhead<Template>("Kit/Outer");
    auto outer = Assets::loadTemplate("Kit/Outer");
    ASSERT_NE(outer, nullptr);
    auto file = JsonLoad::readFile(Assets::resourceFile("Kit/Outer", ".json"), "template");
    EXPECT_EQ(outer->data, file.value);
    EXPECT_EQ(outer->key, "Kit/Outer");
    GameObject* copy = instantiate(*outer);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->child(0)->name(), "Inner");
    EXPECT_NE(copy->child(0)->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy->child(1)->name(), "Plain");
    EXPECT_EQ(Assets::loadTemplate("Kit/Outer"), outer);  // cached as before
}

TEST_F(AssetsAheadTest, AMissingAssetLoadedAheadIsReportedAtItsLoadOnceAsWithout) {
    Assets::loadAhead<Template>("Kit/Nope");
    // Waits for the work ahead to finish, so that the zero count below cannot pass merely because
    // the file had not been looked for yet.
    AheadWork::settle();
    EXPECT_EQ(countProblems("Kit/Nope"), 0);  // nothing said until something asks for it
    EXPECT_EQ(Assets::loadTemplate("Kit/Nope"), nullptr);
    // The count after the first real load is the yardstick: a repeat load must add nothing, and
    // the load without work ahead must produce the same number.
    const int ahead = countProblems("Kit/Nope");
    EXPECT_GE(ahead, 1);
    EXPECT_EQ(Assets::loadTemplate("Kit/Nope"), nullptr);
    EXPECT_EQ(countProblems("Kit/Nope"), ahead);
    Assets::setLoadAhead(false);
    // A second missing name is needed here, since the failure of Kit/Nope is already remembered
    // and would log nothing more.
    EXPECT_EQ(Assets::loadTemplate("Kit/Gone"), nullptr);
    Assets::setLoadAhead(true);
    EXPECT_EQ(countProblems("Kit/Gone"), ahead);  // the same lines with or without
}

TEST_F(AssetsAheadTest, ASceneReadAheadBuildsTheSameObjectsAsOneReadAtItsLoad) {
    writeContent("scenes/Level.json", R"({"roots": [{"template": "Kit/Outer", "name": "Left"}, {"template": "Kit/Outer", "name": "Right"}]})");
    ASSERT_TRUE(SceneManager::loadBuildList(writeContent("build.json", R"({"scenes": ["scenes/Level.json"]})")));
    auto shape = [](Scene* s) {
        std::string out;
        for (GameObject* r : s->rootObjects()) {
            out += r->name() + "(";
            for (int i = 0; i < r->childCount(); ++i) out += r->child(i)->name() + " ";
            out += ")";
        }
        return out;
    };
    std::string shapes[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        Assets::setLoadAhead(ahead == 1);
        // Without this the second pass would find the templates cached by the first and would not
        // exercise reading ahead.
        Assets::clearCache();
        auto op = SceneManager::loadSceneAsync(0);  // four frames at normal priority
        ASSERT_NE(op, nullptr);
        step(5);
        ASSERT_TRUE(op->isDone());
        shapes[ahead] = shape(SceneManager::activeScene());
    }
    Assets::setLoadAhead(true);
    // Each root prints its name, then its children with a space after each. The name in the scene
    // replaces "Outer", which gives "Left(Inner Plain )".
    EXPECT_EQ(shapes[0], "Left(Inner Plain )Right(Inner Plain )");
    EXPECT_EQ(shapes[1], shapes[0]);
}

}  // namespace
}  // namespace wc::test
