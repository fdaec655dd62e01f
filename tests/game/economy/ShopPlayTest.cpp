/*
 * Drives the shop by tapping screen positions in a running game and checks what opening, switching
 * and closing do to the screens around it. Each test boots first and enters through openShop(),
 * then reads the state from the current shop, player and start screen. Taps are followed by a
 * number of steps, because stores and screens need frames to finish changing before they can be
 * checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UIRaycaster.h"
#include "engine/render/Camera.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopItemRenderer.h"
#include "game/economy/Store.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/player/CalledAnimal.h"
#include "game/player/Player.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// Climbs the parents until it meets root or runs out. An object counts as below itself, and a null
// go gives false.
bool isBelow(const wc::GameObject* go, const wc::GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// The shipped shop, reached as a player does: the start screen's SHOP button.
class ShopPlayTest : public PlayDriver {
protected:
    void openShop() {
        ASSERT_TRUE(tapButton("ShopBtn"));
        step(60);
        ASSERT_TRUE(Shop::IsActive());
    }
    static Store* shownStore() { return Shop::current()->activeStore(); }
};

TEST_F(ShopPlayTest, TheShopButtonOpensTheShopOverTheHudWithTheAnimalBar) {
    bootTo(1);
    // Taken while the button is still in view; the raycast at the same point later tells which
    // screen would receive a tap there.
    const wc::Vec2 at = centreOf(shown("ShopBtn"));
    openShop();
    std::vector<wc::UIHit> hits;
    wc::UIRaycaster::raycastAll(at, hits);
    // The first hit is the frontmost one, and front() may only be read from a list that is not
    // empty.
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(isBelow(hits.front().gameObject, Shop::current()->gameObject())) << hits.front().gameObject->name();
    EXPECT_FALSE(isBelow(hits.front().gameObject, StartScreen::current()->gameObject()));
    EXPECT_TRUE(AnimalButtonsCont::IsInShop());
    EXPECT_TRUE(shown("CloseBtn", Shop::current()->gameObject()));
    EXPECT_EQ(shownStore()->gameObject()->name(), "GorillaStore");
    // One page: no page buttons.
    EXPECT_FALSE(shown("SubstoreNextBtn"));
    EXPECT_FALSE(shown("SubstorePrevBtn"));
}

// The preview's camera is a whole extra view: it draws only while the shop shows it.
TEST_F(ShopPlayTest, ThePreviewCameraDrawsOnlyWhileTheShopShows) {
    bootTo(1);
    auto previewDraws = [] {
        // Looked up afresh on each call. A missing renderer or camera counts as not drawing, so
        // the result is false rather than a null access.
        ShopItemRenderer* r = ShopItemRenderer::current();
        return r && r->renderCamera() && r->renderCamera()->isActiveAndEnabled();
    };
    // Without this the first false below could simply mean that there is no renderer.
    ASSERT_TRUE(ShopItemRenderer::current());
    EXPECT_FALSE(previewDraws());
    openShop();
    EXPECT_TRUE(previewDraws());
    EXPECT_TRUE(ShopItemRenderer::current()->animalInstance());
    ASSERT_TRUE(tapButton("CloseBtn"));
    step(60);
    EXPECT_FALSE(previewDraws());
    // Playing a level after the visit must not wake the preview camera either.
    startLevel();
    step(30);
    EXPECT_FALSE(previewDraws());
}

TEST_F(ShopPlayTest, BarButtonsAndTabsSwitchStoresAndClosingHandsTheBarBack) {
    bootTo(1);
    // Unlocked before the shop opens, so that the elephants have a bar button to tap.
    Shop::current()->unlockItem("Elephant1", true, "", false);
    step(10);
    openShop();
    ASSERT_TRUE(shown("ElephantBtn"));
    tap(centreOf(shown("ElephantBtn")));
    step(30);
    EXPECT_EQ(shownStore()->gameObject()->name(), "ElephantStore");
    EXPECT_FALSE(shown("GorillaStore"));
    // The way back goes through a tab instead of a bar button, so both ways of switching are
    // covered.
    tap(centreOf(shown("GorillaTab")));
    step(30);
    EXPECT_EQ(shownStore()->gameObject()->name(), "GorillaStore");

    // Closing rebuilds the player's animals from the shop's choices.
    Player::current()->elephantPrefab.reset();
    ASSERT_TRUE(tapButton("CloseBtn"));
    step(60);
    EXPECT_FALSE(Shop::IsActive());
    EXPECT_FALSE(Shop::current()->gameObject()->activeSelf());
    EXPECT_FALSE(AnimalButtonsCont::IsInShop());
    EXPECT_FALSE(AnimalButtonsCont::IsAnimating());
    // The prefab was emptied just before the close tap, so finding one here shows that closing
    // filled it again.
    EXPECT_TRUE(Player::current()->elephantPrefab);
    EXPECT_TRUE(shown("ElephantBtn", StartScreen::current()->gameObject()->parent()));

    // Reopening shows the store used last.
    openShop();
    EXPECT_EQ(shownStore()->gameObject()->name(), "GorillaStore");
}

}  // namespace
}  // namespace game::test
