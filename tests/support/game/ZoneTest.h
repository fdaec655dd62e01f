/*
 * Lets tests build zones in code and play them in a level scene, with fakes that count the calls a
 * zone makes on its goals and cages. A test makes a root with zoneRoot, adds children and move
 * points, adds the zone, links it to the next one, and then shows the roots. startGame comes after
 * that and runs the frames around the start. Roots stay inactive until show, so a zone that is
 * never shown takes no part in the play.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneMovePoint.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/ZoneAnimalCage.h"
#include "game/level/ZoneGoal.h"
#include "game/level/ZoneIslandCage.h"
#include "game/player/Player.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {

// Goal objects of the kinds whose own classes live elsewhere, recording what the zone did.
struct FakeGoal : wc::Component, ZoneGoal {
    // The kind and the met flag are plain values that the test sets; init only counts, so calling
    // it again does not reset met.
    ZoneGoalKind kind = ZoneGoalKind::ElephantWall;
    bool met = false;
    int inits = 0;
    ZoneGoalKind zoneGoalKind() const override { return kind; }
    bool zoneGoalMet() const override { return met; }
    void init() override { ++inits; }
};

// A rescue is only counted and does not complete the cage: the test sets done itself, and so
// decides how long the zone sees the cage as unfinished.
struct FakeCage : wc::Component, ZoneAnimalCage {
    std::string animal = "NoSuchAnimal";
    int rescues = 0;
    float rescuedAt = -1;
    bool done = false;
    std::string cageAnimalID() const override { return animal; }
    void rescue() override { ++rescues; }
    bool cageCompleted() const override { return done; }
};

// Counts every activation, whatever the argument, so a call with false raises opens too.
struct FakeIslandCage : wc::Component, ZoneIslandCage {
    int opens = 0;
    void activate(bool) override { ++opens; }
};

// A level scene with the level controller, and zones built in code: each zone root is made
// hidden, filled, then shown, so the zone finds what lies below it at its creation.
class ZoneTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        addScene("Level", levelRoots());
        loadNow("Level");
    }

    Player* makePlayer(const wc::Vec3& pos = {0, 0, 0}) {
        wc::GameObject* go = wc::GameObject::create("Player");
        go->transform()->setPosition(pos);
        return go->addComponent<Player>();
    }

    // A hidden zone root at `pos` with "EnterPoint" at its origin and "ExitPoint" `length`
    // metres ahead, and `enemies` characters standing in it.
    wc::GameObject* zoneRoot(const std::string& name, const wc::Vec3& pos, int enemies, float length = 13,
                             bool markers = true) {
        // Deactivated before anything is added, so the children and their components are attached
        // under an inactive root.
        wc::GameObject* go = wc::GameObject::create(name);
        go->setActive(false);
        go->transform()->setPosition(pos);
        if (markers) {
            child(go, "EnterPoint", {0, 0, 0});
            child(go, "ExitPoint", {0, 0, length});
        }
        // Enemies stand in a row across the middle of the zone, 1 apart, starting at x = -1: three
        // of them with length 13 get x = -1, 0 and 1, all at z = 6.5 from the root.
        for (int i = 0; i < enemies; ++i)
            child(go, "Enemy" + std::to_string(i), {float(i) - 1, 0, length / 2})->addComponent<Character>();
        return go;
    }
    // The position is set after parenting, so it is relative to the parent and moves with the zone
    // root.
    static wc::GameObject* child(wc::GameObject* parent, const std::string& name, const wc::Vec3& local) {
        wc::GameObject* c = wc::GameObject::create(name);
        c->setParent(parent, false);
        c->transform()->setLocalPosition(local);
        return c;
    }
    static ActionZoneMovePoint* movePoint(wc::GameObject* zone, const std::string& name, const wc::Vec3& local,
                                          bool jump = false, float predelay = 0, float speedCoef = 1) {
        auto* p = child(zone, name, local)->addComponent<ActionZoneMovePoint>();
        p->isJumpPoint = jump;
        p->predelay = predelay;
        p->speedCoef = speedCoef;
        return p;
    }
    // The flag is set after the component is added, so the root should still be hidden here for
    // the flag to be in place when the zone becomes active.
    static ActionZone* addZone(wc::GameObject* root, bool first = false) {
        auto* z = root->addComponent<ActionZone>();
        z->isFirstZone = first;
        return z;
    }
    // One way only: a leads to b, while b is left unchanged, so a chain needs one call for each
    // pair.
    static void link(ActionZone* a, ActionZone* b) { a->nextActionZone.reset(b); }
    static void show(std::vector<wc::GameObject*> roots) {
        for (auto* r : roots) r->setActive(true);
    }
    // Entries of the list can be empty, so each is checked before the kill.
    static void killAll(ActionZone* z) {
        for (auto& c : z->zoneCharacters)
            if (c) c->kill();
    }
    // Two frames run before the start so that objects just shown get their first updates, and one
    // after it so that its effects can be seen on return.
    void startGame() {
        step(2);
        GameController::StartGame();
        step();
    }
    // Zones built here run from entry to exit along +z, so this value grows as the player
    // advances.
    static float z(const Player* p) { return p->transform()->position().z; }
};

}  // namespace game::test
