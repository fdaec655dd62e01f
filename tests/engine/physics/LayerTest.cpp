/*
 * Checks which layers may touch, from layer names through bit masks and the collision matrix down
 * to simulated boxes. The first half works on numbers alone: masks built from names, pairs read
 * from the content table, and a damaged table written to the data directory. The second half drops
 * boxes on the fixture's ground, changes a layer, a pair or an ignore group, and reads the resting
 * height after stepping. The ground's top is at y = 0, so a height below zero means the box went
 * through.
 */
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class LayerTest : public PhysicsTest {
protected:
    std::string writeTable(const std::string& text) {
        std::string path = dataDir() + "/layers.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(LayerTest, MasksFromNames) {
    struct Case {
        uint32_t mask;
        uint32_t expected;
    };
    int ground = Layers::nameToLayer("Ground"), rag = Layers::nameToLayer("Ragwell");
    // Both indices become shift counts below, and shifting by a negative number is undefined, so
    // the test stops here if a name is missing.
    ASSERT_GE(ground, 0);
    ASSERT_GE(rag, 0);
    const Case cases[] = {
        {Layers::mask({"Ground"}), 1u << ground},
        {Layers::mask({"Ground", "Ragwell"}), (1u << ground) | (1u << rag)},
        {Layers::allBut({"Ragwell"}), ~(1u << rag)},
        {Layers::mask({}), 0u},
        {Physics::kDefaultRaycastLayers, ~(1u << Layers::nameToLayer("Ignore Raycast"))},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, c.expected);
    EXPECT_EQ(Layers::mask({"NoSuchLayer"}), 0u);
    EXPECT_EQ(countProblems("unknown layer \"NoSuchLayer\""), 1);
}

TEST_F(LayerTest, ContentMatrixIsLoaded) {
    int helper = Layers::nameToLayer("CharactersHelperCollider");
    int rag = Layers::nameToLayer("Ragwell"), character = Layers::nameToLayer("Character");
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(helper, 0));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(helper, helper));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(character, rag));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(rag, rag));
    EXPECT_EQ(Physics::layerCollisionMask(rag) & (1u << character), 0u);
}

TEST_F(LayerTest, BadMatrixEntriesAreReportedAndGoodOnesKept) {
    std::string path = writeTable(R"({"layers": {"0": "Default"}, "collisions": {"ignore": [
        ["Ground", "Water"], ["Nope", "Ground"], "flat", ["*", "*"], ["Water", "*"]]}})");
    // One bad entry makes load() return false, yet the valid pairs still apply. The three rejected
    // entries are the unknown name, the bare string and the double wildcard.
    EXPECT_FALSE(LayerCollisionMatrix::load(path));
    EXPECT_EQ(countProblems("bad collision pair"), 3);
    int ground = Layers::nameToLayer("Ground"), water = Layers::nameToLayer("Water");
    EXPECT_FALSE(LayerCollisionMatrix::collides(ground, water));
    // Layer 31 is not named in the table, so only the "*" in the Water pair can cover it.
    EXPECT_FALSE(LayerCollisionMatrix::collides(water, 31));
    EXPECT_TRUE(LayerCollisionMatrix::collides(ground, 0));
}

TEST_F(LayerTest, IgnoredLayersPassThroughAndCanCollideAgain) {
    ground();
    GameObject* a = box("Ghost", Vec3(0, 1, 0), Vec3(0.5f));
    a->setLayer(Layers::nameToLayer("Water"));
    Physics::ignoreLayerCollision(Layers::nameToLayer("Water"), Layers::nameToLayer("Ground"));
    stepPhysics(40);
    EXPECT_LT(a->transform()->position().y, 0.f);
    // Passing false makes the pair collide again. A second box is dropped at x = 3 because the
    // first is already below the ground; it rests at half its size, 0.25.
    Physics::ignoreLayerCollision(Layers::nameToLayer("Water"), Layers::nameToLayer("Ground"), false);
    GameObject* b = box("Solid", Vec3(3, 1, 0), Vec3(0.5f));
    b->setLayer(Layers::nameToLayer("Water"));
    stepPhysics(60);
    EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.05f);
}

TEST_F(LayerTest, ChangingAnObjectsLayerTakesEffect) {
    ground();
    Physics::ignoreLayerCollision(Layers::nameToLayer("Water"), Layers::nameToLayer("Ground"));
    GameObject* b = box("Box", Vec3(0, 0.25f, 0), Vec3(0.5f));
    stepPhysics(20);
    EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.05f);
    // The box is already resting, so the new layer has to end an existing contact, not just
    // prevent a new one.
    b->setLayer(Layers::nameToLayer("Water"));
    stepPhysics(20);
    EXPECT_LT(b->transform()->position().y, 0.f);
}

TEST_F(LayerTest, AnIgnoreGroupSetWhileTouchingTakesEffect) {
    ground();
    GameObject* lower = box("Lower", Vec3(0, 0.5f, 0));
    GameObject* upper = box("Upper", Vec3(0, 1.5f, 0));
    stepPhysics(20);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.05f);
    // Only the two boxes share group 7. The upper one sinks through the lower and stops on the
    // ground, its centre going from 1.5 to 0.5.
    lower->getComponent<BoxCollider>()->setIgnoreGroup(7);
    upper->getComponent<BoxCollider>()->setIgnoreGroup(7);
    stepPhysics(40);
    EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace wc::test
