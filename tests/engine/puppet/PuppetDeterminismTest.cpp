/*
 * Plays the same ragdoll fall twice in one process and compares the final bone poses byte by byte.
 * Each run resets the engine first, so nothing from the first may leak into the second, and
 * returns seven floats per muscle: position, then rotation.
 */
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/puppet/PuppetTest.h"

namespace wc::test {
namespace {

class PuppetDeterminismTest : public PuppetTest {
protected:
    std::vector<float> run() {
        Engine::resetRun();
        SceneManager::createScene("Again");
        ground();
        std::vector<Puppet*> puppets;
        for (int i = 0; i < 3; ++i) {
            // The third character starts at (1.2, 1, 0) tilted by 40 degrees, so the falls differ
            // and neighbours 0.6 m apart can collide.
            Puppet* p = character(Vec3(i * 0.6f, 0.5f * i, 0));
            p->setPinWeight(0);
            p->setMuscleWeight(0.4f);
            p->transform()->setEulerAngles(Vec3(0, 0, 20.f * i));
            puppets.push_back(p);
        }
        stepPhysics(120);
        std::vector<float> v;
        for (Puppet* p : puppets)
            for (const Muscle& m : p->muscles()) {
                Vec3 x = m.target->position();
                Quat q = m.target->rotation();
                v.insert(v.end(), {x.x, x.y, x.z, q.w, q.x, q.y, q.z});
            }
        return v;
    }
};

TEST_F(PuppetDeterminismTest, TwoRunsPoseTheBonesBitForBit) {
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace wc::test
