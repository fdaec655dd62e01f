/*
 * Loads the sample screen's scene from content and drives it through touches. The fixture loads
 * the scene and runs one frame; the tests then find objects by path under Canvas, tap the button
 * directly or through an input script, and read the title and the fill back. The last test clicks
 * a copy of the panel and expects the original's title to stay as it was.
 */
#include "engine/core/Dump.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/samples/UISampleScreen.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class SampleScreenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up
        // objects of a scene that did not load.
        ASSERT_TRUE(SceneManager::loadSceneFileNow("scenes/UISample.json", LoadSceneMode::Single));
        step();
    }
    Text* title() const { return GameObject::find("Canvas")->findPath("Panel/Title")->getComponent<Text>(); }
    Image* fill() const { return GameObject::find("Canvas")->findPath("Panel/Bar/Fill")->getComponent<Image>(); }
    RectTransform* button() const { return GameObject::find("Canvas")->findPath("Panel/Button")->getComponent<RectTransform>(); }
};

TEST_F(SampleScreenTest, LoadsFromContentWithoutComplaint) {
    EXPECT_TRUE(problems().empty()) << problems().front();
    EXPECT_EQ(title()->text(), "Tap the button");
    EXPECT_EQ(fill()->type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(fill()->fillAmount(), 0.5f);
    // 480x160 canvas units at 2/3 pixel each, 90 units above the panel's bottom edge.
    Rect r = button()->worldRect();
    EXPECT_NEAR(r.w, 320, 1e-3f);
    EXPECT_NEAR(r.h, 160.f * 2 / 3, 1e-3f);
    // The panel's bottom edge is at 510 canvas units: 510 + 90 = 600, and 600 * 2 / 3 puts the
    // button at pixel 400.
    EXPECT_NEAR(r.y, (510.f + 90) * 2 / 3, 1e-3f);
}

TEST_F(SampleScreenTest, ClickingTheButtonChangesTheText) {
    tap(centerOf(button()));
    EXPECT_EQ(title()->text(), "Clicked 1");
    EXPECT_NEAR(fill()->fillAmount(), 0.6f, 1e-6f);
    // A tap on the panel beside the button does nothing.
    tap(centerOf(button()) + Vec2(0, 150));
    // The button is about 107 pixels high, so 150 above its centre is past its edge and the count
    // stays at 1.
    EXPECT_EQ(title()->text(), "Clicked 1");
    tap(centerOf(button()));
    EXPECT_EQ(title()->text(), "Clicked 2");
    auto dump = Dump::state()["ui"];
    bool found = false;
    for (auto& t : dump["texts"]) found = found || (t["path"] == "Canvas/Panel/Title" && t["text"] == "Clicked 2");
    EXPECT_TRUE(found) << dump.dump();
    EXPECT_EQ(dump["eventSystem"], "EventSystem");
}

TEST_F(SampleScreenTest, ScriptedTapsAsGivenToInputClickIt) {
    std::string error;
    ASSERT_TRUE(InputScript::load(std::string(WILDCALL_SOURCE_DIR) + "/tests/engine/ui/data/UISampleTap.json", error)) << error;
    step(25);
    EXPECT_EQ(title()->text(), "Clicked 2");
    InputScript::clear();
}

TEST_F(SampleScreenTest, ACopyOfThePanelWorksOnItsOwn) {
    GameObject* panel = GameObject::find("Canvas")->findChild("Panel");
    GameObject* copy = instantiate(*panel, panel->transform()->parent());
    // The new name keeps the path Panel/Title, which title() looks up, on the original.
    copy->setName("Copy");
    // With the original switched off, its button cannot take the tap meant for the copy's.
    panel->setActive(false);
    step();
    auto* copyTitle = copy->findPath("Title")->getComponent<Text>();
    tap(centerOf(copy->findPath("Button")->getComponent<RectTransform>()));
    EXPECT_EQ(copyTitle->text(), "Clicked 1");
    EXPECT_EQ(title()->text(), "Tap the button");
}

}  // namespace
}  // namespace wc::test
