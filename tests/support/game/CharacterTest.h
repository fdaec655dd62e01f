#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Types.h"
#include "tests/support/game/CycleTest.h"

namespace game {
class Character;
}

namespace game::test {

// A level scene with ground, the player and characters from the content's templates,
// with physics, animation and the ragdoll puppet running.
class CharacterTest : public CycleTest {
protected:
    void SetUp() override;

    static nlohmann::json ground(const wc::Vec3& pos = {0, -0.5f, 0}, const wc::Vec3& size = {60, 1, 60});
    static nlohmann::json player(const wc::Vec3& pos = {0, 0, 0});
    static nlohmann::json character(const std::string& name, const wc::Vec3& pos,
                                    const std::string& tpl = "Characters/Enemy",
                                    const nlohmann::json& fields = nlohmann::json::object());
    // A zone object holding these children.
    static nlohmann::json zone(const std::string& name, const wc::Vec3& pos, const nlohmann::json& children);

    // Loads the level controller's scene with these roots and lets it settle.
    void loadLevel(const nlohmann::json& roots, const nlohmann::json& settings = nlohmann::json::object());
    Character* find(const std::string& name) const;
    // The player's loss test: the first bad, living, standing character within `dist` attacks.
    void runLossTest(float dist = 1.8f);
    void stepWithLossTest(float seconds);
};

}  // namespace game::test
