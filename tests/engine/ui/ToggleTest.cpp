/*
 * Checks that a toggle flips, shows its check mark and reports to listeners on clicks, that a
 * change from code updates the mark without a report, and that a toggle which is not interactable
 * ignores taps.
 */
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class ToggleTest : public UITest {};

TEST_F(ToggleTest, ClicksFlipAndReportWhileSettingFromCodeStaysSilent) {
    Canvas* canvas = makeCanvas();
    makeEventSystem();
    Image* back = makeImage(canvas->gameObject(), "SoundSwitch");
    Image* check = makeImage(back->gameObject(), "Check", {0, 0}, {40, 40});
    auto* toggle = back->gameObject()->addComponent<Toggle>();
    toggle->setGraphic(check);
    std::vector<bool> reported;
    toggle->onValueChanged().addListener([&](bool on) { reported.push_back(on); });
    EXPECT_FALSE(check->enabled());

    tap({360, 640});  // on the check mark: the click bubbles up to the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // On the 100 pixel back image, which starts at x 310, but left of the 40 pixel check mark,
    // which starts at 340.
    tap({330, 620});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));

    toggle->setIsOn(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(reported.size(), 2u);
    toggle->setInteractable(false);
    tap({360, 640});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace wc::test
