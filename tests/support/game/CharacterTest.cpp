/*
 * Builds level scenes as JSON around real character templates and runs them with physics,
 * animation and puppets. The static helpers each return one root object; loadLevel joins them to
 * the standard level roots, writes the scene and loads it. Tests then look characters up by name
 * and step frames, with or without the player's loss test.
 */
#include "tests/support/game/CharacterTest.h"

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/render/RenderModule.h"
#include "game/characters/Character.h"
#include "game/player/Player.h"

namespace game::test {

using nlohmann::json;

void CharacterTest::SetUp() {
    CycleTest::SetUp();
    wc::installRender();
    wc::installAnimation();
    wc::installPhysics();
    wc::installPuppet();
    wc::installAudio(true);
    // The base class reset the run before these modules were installed, so it is reset again with
    // them in place.
    wc::Engine::resetRun();
}

// With the default position and size the box is centred at -0.5 and 1 high, which puts its top at
// y = 0, where the player stands by default.
json CharacterTest::ground(const wc::Vec3& pos, const wc::Vec3& size) {
    return {{"name", "Ground"}, {"layer", "Ground"}, {"position", {pos.x, pos.y, pos.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
}

json CharacterTest::player(const wc::Vec3& pos) {
    return {{"name", "Player"}, {"position", {pos.x, pos.y, pos.z}},
            {"components", json::array({{{"type", "Player"}}})}};
}

json CharacterTest::character(const std::string& name, const wc::Vec3& pos, const std::string& tpl,
                              const json& fields) {
    json e = {{"template", tpl}, {"name", name}, {"position", {pos.x, pos.y, pos.z}}};
    // With no fields the template is used as it is. Otherwise they go into a component entry whose
    // type must fit the template: "Hostage" for the hostage template, "Enemy" for any other.
    if (!fields.empty()) {
        json c = fields;
        c["type"] = tpl == "Characters/Hostage" ? "Hostage" : "Enemy";
        e["components"] = json::array({c});
    }
    return e;
}

json CharacterTest::zone(const std::string& name, const wc::Vec3& pos, const json& children) {
    return {{"name", name}, {"position", {pos.x, pos.y, pos.z}},
            {"components", json::array({{{"type", "ActionZone"}}})}, {"children", children}};
}

void CharacterTest::loadLevel(const json& roots, const json& settings) {
    json all = levelRoots(settings);
    for (auto& r : roots) all.push_back(r);
    addScene("Level", all);
    loadNow("Level");
    step(2);
}

Character* CharacterTest::find(const std::string& name) const {
    for (Character* c : Character::allChars())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

void CharacterTest::runLossTest(float dist) {
    Player* p = Player::current();
    if (!p || p->isDead) return;
    for (Character* c : Character::allChars()) {
        if (c->isGood || c->isDead || c->usesRagdoll() || c->isGettingUp || !c->gameObject()->activeInHierarchy())
            continue;
        // A character exactly `dist` away does not attack; it must be nearer.
        if (glm::distance(c->transform()->position(), p->transform()->position()) >= dist) continue;
        c->hitPlayer();
        // One attack at most per call, by the first match in list order, which need not be the
        // nearest.
        return;
    }
}

void CharacterTest::stepWithLossTest(float seconds) {
    for (int i = 0, n = int(seconds * 60); i < n; ++i) {
        // The test runs before each frame, so a character already in reach attacks before anything
        // moves.
        runLossTest();
        step();
    }
}

}  // namespace game::test
