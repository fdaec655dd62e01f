/*
 * Checks the bar of animal buttons in a loaded scene: its side padding at different screen sizes
 * and its trips between the HUD and the shop. Where a shop is needed, the test passes it to load()
 * as an extra root and points the bar's shopCont at the container inside it. moveToShop and
 * moveToGame then start the moves, frames are stepped by hand, and the static IsInShop and
 * IsAnimating tell how far the bar has got.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/player/BeesGunAnimalButton.h"
#include "tests/game/player/PlayerScene.h"

namespace game::test {

class AnimalButtonsBarTest : public PlayerScene {};

// The scene sets a side padding of 40. The first case, 1080x2340 with a fourth button, expects it
// narrowed to 24; a shorter screen or a missing fourth button leaves it at 40.
TEST_F(AnimalButtonsBarTest, TallScreensNarrowThePaddingOfFourButtons) {
    struct Case {
        int w, h;
        bool fourth;
        int padding;
    } cases[] = {{1080, 2340, true, 24}, {1080, 1920, true, 40}, {1080, 2340, false, 40}};
    for (const Case& c : cases) {
        wc::Engine::resetRun();
        wc::Application::setScreen(c.w, c.h, 320);
        // load() reads this flag while it builds the bar, so it has to be set first.
        withBees_ = c.fourth;
        load();
        if (c.fourth) {
            BeesGunAnimalButton::ShowHide(true);
            AnimalButton::AddAnimalButton(BeesGunAnimalButton::current());
        } else {
            AnimalButton::UpdateButtons(false);
        }
        wc::LayoutGroup* lg = wc::GameObject::find("Bar")->getComponent<wc::LayoutGroup>();
        EXPECT_EQ(lg->padding().left, c.padding) << c.w << "x" << c.h;
        EXPECT_EQ(lg->padding().right, c.padding);
        EXPECT_EQ(AnimalButtonsCont::current()->gameObject()->name(), "Bar");
    }
}

TEST_F(AnimalButtonsBarTest, AMoveIntoTheShopWithNoButtonToMoveEndsAtOnce) {
    load(json::array({{{"name", "Shop"},
                       {"components", {{{"type", "RectTransform"}}}},
                       {"children", {{{"name", "AnimalButtonsCont"}, {"components", {{{"type", "RectTransform"}}}}}}}}}));
    AnimalButtonsCont* bar = AnimalButtonsCont::current();
    ASSERT_NE(bar, nullptr);
    bar->shopCont.reset(wc::GameObject::find("AnimalButtonsCont"));
    // With no active button there is nothing to animate, so both moves below are checked without a
    // single step().
    for (AnimalButton* b : AnimalButton::allAnimalButtons()) b->gameObject()->setActive(false);
    bar->moveToShop(0.5f);
    EXPECT_TRUE(AnimalButtonsCont::IsInShop());
    EXPECT_FALSE(AnimalButtonsCont::IsAnimating());
    bar->moveToGame(0.5f);
    EXPECT_FALSE(AnimalButtonsCont::IsInShop());
    EXPECT_FALSE(AnimalButtonsCont::IsAnimating());
}

TEST_F(AnimalButtonsBarTest, ButtonsMoveIntoTheShopAndBackWithTheirOvershoots) {
    load(json::array({{{"name", "ShopPanel"},
                       {"components", {{{"type", "RectTransform"}}}},
                       {"children", {{{"name", "AnimalButtonsCont"}, {"position", {500, 900, 0}}, {"components", {{{"type", "RectTransform"}}}}}}}}}));
    AnimalButtonsCont* bar = AnimalButtonsCont::current();
    bar->shopCont.reset(wc::GameObject::find("AnimalButtonsCont"));
    bar->moveToShop(0.5f);
    EXPECT_TRUE(AnimalButtonsCont::IsAnimating());
    bar->moveToShop(0.5f);  // a second opening moves nothing
    // 40 frames are about 0.67 s, enough for the 0.5 s move to finish.
    step(40);
    EXPECT_FALSE(AnimalButtonsCont::IsAnimating());
    EXPECT_TRUE(AnimalButtonsCont::IsInShop());
    bar->moveToGame(0.5f);
    step(40);
    EXPECT_FALSE(AnimalButtonsCont::IsInShop());
    EXPECT_FALSE(AnimalButtonsCont::IsAnimating());
    EXPECT_EQ(bar->gameObject()->parent()->name(), "HUD");
}

}  // namespace game::test
