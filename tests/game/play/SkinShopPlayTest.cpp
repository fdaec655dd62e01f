#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Body.h"
#include "engine/save/Prefs.h"
#include "game/economy/Shop.h"
#include "game/economy/Slot.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// The skins' bodies of the animals a play called, in order.
class SpawnLog : public wc::Component {
public:
    std::vector<std::string> bodies;
    void onSpawn(AnimalType t, wc::Component* a) {
        if (t != AnimalType::Gorilla || !a) return;
        wc::Body* b = nullptr;
        for (wc::Body* x : a->gameObject()->getComponentsInChildren<wc::Body>(true)) b = b ? b : x;
        bodies.push_back(b ? b->body.path() : "");
    }
    static SpawnLog* listen() {
        auto* log = wc::GameObject::create("SpawnLog")->addComponent<SpawnLog>();
        log->gameObject()->markPersistent();
        AnimalsEventsManager::OnAnimalTypeSpawn.add(log, &SpawnLog::onSpawn);
        return log;
    }
};

class SkinShopPlayTest : public PlayDriver {
protected:
    static wc::GameObject* cell(const std::string& item) {
        return Shop::current() ? shown(item, Shop::current()->gameObject()) : nullptr;
    }
    // Calls the gorilla on the first enemy in view.
    void callGorilla() {
        animals = {AnimalType::Gorilla};
        ASSERT_TRUE(playMove());
        step(20);
    }
};

TEST_F(SkinShopPlayTest, ASkinChosenInTheShopIsTheGorillaTheNextCallBringsAndStaysAfterAReload) {
    bootTo(1);
    ASSERT_TRUE(tapButton("ShopBtn"));
    step(30);
    ASSERT_TRUE(Shop::IsActive());
    // The gorilla's button in the bar below turns the shop to the gorilla's store.
    ASSERT_TRUE(button(AnimalType::Gorilla));
    tap(centreOf(button(AnimalType::Gorilla)->gameObject()));
    step(10);
    ASSERT_TRUE(cell("Gorilla2"));
    tap(centreOf(cell("Gorilla2")));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla1") << "a locked cell takes no tap";

    // Won as a prize, it still waits for its advertisements: a tap only previews it.
    Shop::current()->unlockItem("Gorilla2", false, "", false);
    step(5);
    tap(centreOf(cell("Gorilla2")));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla1");
    // The advertisements watched (as the shop's watch button counts them), it is the gorilla.
    Slot* slot = cell("Gorilla2")->getComponent<Slot>();
    while (slot->lockedByAds()) slot->addUnlockAdReward();
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla2");
    // Back to the first skin and again to the second, by taps.
    tap(centreOf(cell("Gorilla1")));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla1");
    tap(centreOf(cell("Gorilla2")));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla2");
    shot("shop-gorilla2-selected");
    ASSERT_TRUE(tapButton("CloseBtn", Shop::current()->gameObject()));
    step(10);
    EXPECT_FALSE(Shop::IsActive());

    SpawnLog* log = SpawnLog::listen();
    startLevel();
    callGorilla();
    ASSERT_EQ(log->bodies.size(), 1u);
    EXPECT_EQ(log->bodies[0], "Bodies/Animals/Gorilla2");

    // The game goes to the background and is ended there; the next run calls the same skin.
    wc::Application::pause(true);
    EXPECT_NE(wc::Prefs::getString("AnimalsDataPP").find("Gorilla2&1"), std::string::npos);
    wc::Engine::resetRun();
    log = SpawnLog::listen();
    bootTo(1);
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or(""), "Gorilla2");
    startLevel();
    callGorilla();
    ASSERT_EQ(log->bodies.size(), 1u);
    EXPECT_EQ(log->bodies[0], "Bodies/Animals/Gorilla2");
}

}  // namespace
}  // namespace game::test
