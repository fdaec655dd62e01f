/*
 * Plays the same seeded scene twice and demands poses that agree to the last bit. One run resets
 * the engine, builds a heap of shapes and a hanging chain, pushes random bodies over 240 steps and
 * returns all final poses as one flat list of floats.
 */
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class DeterminismTest : public PhysicsTest {
protected:
    // A heap of boxes, balls and a chain, thrown about by seeded random pushes.
    std::vector<float> run() {
        // Engine state, scene and random seed are all set anew, so the second run inherits nothing
        // from the first.
        Engine::resetRun();
        SceneManager::createScene("Heap");
        Random::seed(42);
        ground();
        std::vector<GameObject*> all;
        for (int i = 0; i < 40; ++i) {
            Vec3 p(Random::range(-2.f, 2.f), 1 + i * 0.6f, Random::range(-2.f, 2.f));
            all.push_back(i % 2 ? box("Box", p, Vec3(0.5f)) : sphere("Ball", p, 0.3f));
        }
        GameObject* prev = nullptr;
        for (int i = 0; i < 6; ++i) {
            GameObject* link = box("Link", Vec3(5, 6 - i * 0.6f, 0), Vec3(0.2f, 0.5f, 0.2f));
            auto* j = link->addComponent<CharacterJoint>();
            // Links are 0.6 apart, so an anchor 0.3 up lies midway to the link before. The first
            // link has no connected body and hangs from the world.
            j->setAnchor(Vec3(0, 0.3f, 0));
            if (prev) j->setConnectedBody(body(prev));
            all.push_back(link);
            prev = link;
        }
        for (int f = 0; f < 240; ++f) {
            // Pushes come on steps 0, 20, 40 and so on, 12 in all.
            if (f % 20 == 0)
                body(all[Random::range(0, int(all.size()))])->addForce(Random::onUnitSphere() * 5.f, ForceMode::VelocityChange);
            stepPhysics();
        }
        std::vector<float> poses;
        for (GameObject* g : all) {
            Vec3 p = g->transform()->position();
            Quat q = g->transform()->rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    }
};

TEST_F(DeterminismTest, TwoRunsGiveBitIdenticalPoses) {
    std::vector<float> a = run();
    std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes allows no tolerance at all; even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace wc::test
