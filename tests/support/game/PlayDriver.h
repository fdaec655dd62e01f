#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"
#include "tests/support/game/CycleTest.h"

namespace wc {
class GameObject;
}

namespace game {
class ActionZone;
class AnimalButton;
class Character;
}  // namespace game

namespace game::test {

// Plays the shipped game as a finger would: every module a headless run has, the game's own
// build list, and touches fed through the engine's pointer input at the screen positions
// where the player's camera sees the targets. It reads the game's state (zones, characters,
// buttons, goals) only to choose where to tap.
class PlayDriver : public CycleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots from the boot scene to the start screen of `level` (1-based).
    void bootTo(int level = 1);
    // A tap on the start screen's free space starts the level.
    void startLevel();

    // --- touches ---
    void press(const wc::Vec2& screen);
    void release(const wc::Vec2& screen);
    void tap(const wc::Vec2& screen);
    // A tap on the centre of the first active object named `name` at or below `root` (the
    // whole scene when null); false when there is none.
    bool tapButton(const std::string& name, wc::GameObject* root = nullptr);
    // The first active interface object of that name at or below `root` (anywhere when null).
    static wc::GameObject* shown(const std::string& name, wc::GameObject* root = nullptr);
    // The finger pressed at `screen` for `seconds`, then lifted.
    void hold(const wc::Vec2& screen, float seconds);

    // --- reading the screen ---
    // Where the player's camera sees a world point; none behind the camera or off screen.
    static std::optional<wc::Vec2> screenOf(const wc::Vec3& world);
    // The centre of an interface object's rectangle in screen pixels.
    static wc::Vec2 centreOf(wc::GameObject* uiObject);
    static AnimalButton* button(AnimalType type);
    // The zone the player plays now; null between zones and after the level.
    static ActionZone* currentZone();
    // Living, standing enemies of the current zone that the camera sees.
    static std::vector<Character*> targets();
    // Where to aim at a character: its chest, where its helper collider is.
    static wc::Vec3 aimOf(Character* c);

    // --- playing ---
    // Taps the button of `type` unless it is already selected; false without such a button.
    bool select(AnimalType type);
    // The animal and the world point a player would call next for the current zone's goal
    // (a breakable, a wall, an eagle button, else the nearest enemy; in bee mode the bees gun,
    // held on the target rather than tapped); none when nothing is
    // to be done or no charged button fits. Derived drivers extend this for their animals.
    struct Move {
        AnimalType animal = AnimalType::None;
        wc::Vec3 target{0};
    };
    virtual std::optional<Move> nextMove();
    // The animals the driver may call, in the order it prefers them for enemies.
    std::vector<AnimalType> animals{AnimalType::Gorilla, AnimalType::Elephant, AnimalType::Eagle, AnimalType::Special};
    // How long the finger rests on a target for the bees gun.
    float beesHoldSeconds = 0.8f;
    // Plays one move: selects, taps the target; false when there was none.
    bool playMove();
    // Plays until the level finishes or `seconds` pass, waiting `pause` between moves;
    // true when the level was won.
    bool playLevel(float seconds = 120, float pause = 0.6f);
    // Taps nothing until the level finishes or `seconds` pass; true when it was lost.
    bool idleUntilLoss(float seconds = 90);
    static bool levelFinished();
    static bool levelWon();

    // The names of the "level_finish" results logged so far, in order.
    std::vector<std::string> finishes() const;
    // Pictures of the play for a person to look at: with WILDCALL_PLAY_SHOTS set to a folder,
    // `shot` draws the current frame offscreen into NAME.png there; otherwise it does nothing.
    void shot(const std::string& name);
    // Draws offscreen at w x h from now on (the game's screen becomes that size; call before
    // `bootTo`); false without a GL ES context.
    bool startDrawing(int w, int h);
    // Steps one frame drawn whole, the interface over the world; its pixels are then on
    // the current render surface. False when nothing draws.
    bool drawFrame();

private:
    std::string shotsDir_;
    bool drawing_ = false;
};

}  // namespace game::test
