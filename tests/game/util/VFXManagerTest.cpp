/*
 * Checks how named particle effects are copied from templates, either as throw-away copies that
 * are destroyed when finished or as pooled copies that go back for reuse. A test builds the
 * templates with library(), asks for copies through the manager's static calls, then moves time on
 * in 0.05 s steps. The expected moments follow from effect(): a copy's particles are gone 0.6 s
 * after it starts, and the tests count on the first check after that coming at 1.0 s. Any warning
 * a test does not announce beforehand fails it in the base class's TearDown.
 */
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesModule.h"
#include "game/util/VFXManager.h"
#include "game/util/VFXManagerPSHandler.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {
namespace {

class VFXManagerTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        wc::installParticles();
        // No roots: the tests build their effects in code, not from a scene file.
        loadScene(nlohmann::json::array());
    }
    static constexpr float kDt = 0.05f;
    // Rounds to the nearest step, because the division can land just under a whole number and
    // plain truncation would then lose a step. 0.55 s gives 11 steps and 1.05 s gives 21.
    void advance(float seconds) { step(int(seconds / kDt + 0.5f), kDt); }

    // Emits for 0.2 s; its last particles die 0.4 s later, 0.6 s after it starts.
    static void effect(wc::GameObject* parent, const std::string& name, bool looping = false) {
        wc::GameObject* g = wc::GameObject::create(name);
        g->setParent(parent);
        auto* ps = g->addComponent<wc::ParticleSystem>();
        ps->duration = 0.2f;
        ps->looping = looping;
        ps->rateOverTime = 50;
        // Both ends are equal, so the moment the last particle dies does not vary between runs.
        ps->startLifetime = {0.4f, 0.4f};
    }
    VFXManager* library() {
        wc::GameObject* root = wc::GameObject::create("VFX");
        effect(root, "Hit");
        effect(root, "Smoke", true);
        wc::GameObject::create("NoEffect")->setParent(root);
        // The manager goes on last. The tests look up templates straight after this returns, with
        // no frame in between, so the children must already be there.
        return root->addComponent<VFXManager>();
    }
    static VFXManagerPSHandler* watcher(wc::GameObject* copy) { return copy->getComponent<VFXManagerPSHandler>(); }
};

TEST_F(VFXManagerTest, ChildrenWithParticlesBecomeSwitchedOffTemplates) {
    EXPECT_EQ(VFXManager::SetAt("Hit", wc::Vec3(0)), nullptr);  // no manager yet
    VFXManager* m = library();
    EXPECT_EQ(VFXManager::current(), m);
    const VFXManagerVFX* hit = m->find("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->vfxBaseObj->activeSelf());
    EXPECT_EQ(hit->vfxManagerPSHandler->ps.get(), hit->vfxBasePs.get());
    EXPECT_EQ(m->find("NoEffect"), nullptr);
    EXPECT_EQ(VFXManager::SetAt("NoEffect", wc::Vec3(0)), nullptr);
    EXPECT_EQ(VFXManager::SetWithPoolAt("Missing", wc::Vec3(0)), nullptr);
}

TEST_F(VFXManagerTest, AThrowAwayCopyPlaysAtThePointAndGoesAtTheFirstCheckAfterItDies) {
    library();
    wc::GameObject* copy = VFXManager::SetAt("Hit", wc::Vec3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    // The Ref turns false once the object is destroyed; the raw pointer could not be tested after
    // that.
    wc::Ref<wc::GameObject> ref = copy;
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), wc::Vec3(1, 2, 3));
    VFXManagerPSHandler* w = watcher(copy);
    EXPECT_EQ(w->mainObj.get(), copy);
    EXPECT_EQ(w->ps.get(), copy->getComponent<wc::ParticleSystem>());  // the copy's own system
    EXPECT_FALSE(w->usePool);
    EXPECT_TRUE(w->ps->isPlaying());
    advance(0.55f);  // checked at 0.5 s while particles still live
    EXPECT_TRUE(ref);
    advance(0.5f);   // dead from 0.6 s, checked at 1.0 s
    EXPECT_FALSE(ref);
}

TEST_F(VFXManagerTest, PooledCopiesReturnInTheOrderTheyFinished) {
    VFXManager* m = library();
    wc::GameObject* a = VFXManager::SetWithPoolAt("Hit", wc::Vec3(0));
    advance(0.1f);
    wc::GameObject* b = VFXManager::SetWithPoolAt("Hit", wc::Vec3(5, 0, 0));
    EXPECT_NE(a, b);
    // On the test's clock a's particles are gone at 0.6 s and b's at 0.7 s. By 1.6 s both have
    // been checked and returned, a first.
    advance(1.5f);
    const VFXManagerVFX* hit = m->find("Hit");
    ASSERT_EQ(hit->pool.size(), 2u);
    EXPECT_EQ(hit->pool[0].get(), a);
    EXPECT_EQ(hit->pool[1].get(), b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->getComponent<wc::ParticleSystem>()->particleCount(), 0);
    // Reuse takes the front of the pool, the copy that has waited longest, and removes it from the
    // pool.
    EXPECT_EQ(VFXManager::SetWithPoolAt("Hit", wc::Vec3(0, 7, 0)), a);
    EXPECT_EQ(hit->pool.size(), 1u);
    EXPECT_EQ(VFXManager::SetWithPoolAt("Hit", wc::Vec3(0)), b);
    EXPECT_NE(VFXManager::SetWithPoolAt("Hit", wc::Vec3(0)), a);  // pool empty: a new copy
}

TEST_F(VFXManagerTest, AReusedCopyPlaysFromTheStartAtItsNewPlace) {
    VFXManager* m = library();
    wc::GameObject* a = VFXManager::SetWithPoolAt("Hit", wc::Vec3(0));
    // One step past the check at 1.0 s, so the copy is already back in the pool.
    advance(1.05f);
    ASSERT_EQ(m->find("Hit")->pool.size(), 1u);
    ASSERT_EQ(VFXManager::SetWithPoolAt("Hit", wc::Vec3(0, 7, 0)), a);
    auto* ps = a->getComponent<wc::ParticleSystem>();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), wc::Vec3(0, 7, 0));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_TRUE(watcher(a)->usePool);
    // Emission stopped at 0.2 s, but particles born before that live on until 0.6 s.
    advance(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
    advance(1.0f);  // watched again after its return: back in the pool
    EXPECT_EQ(m->find("Hit")->pool.size(), 1u);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(VFXManagerTest, ALoopingEffectIsNeverCompleted) {
    library();
    wc::Ref<wc::GameObject> copy = VFXManager::SetAt("Smoke", wc::Vec3(0));
    // Five times the 0.6 s after which a copy that does not loop has died.
    advance(3);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(VFXManagerTest, ASecondEffectOfOneNameIsLoggedAndLeftAlone) {
    // Without this, TearDown would report the expected log line as a failure.
    allowProblem("two effects named \"Hit\"");
    wc::GameObject* root = wc::GameObject::create("VFX");
    effect(root, "Hit");
    effect(root, "Hit");
    VFXManager* m = root->addComponent<VFXManager>();
    EXPECT_EQ(m->find("Hit")->vfxBaseObj.get(), root->transform()->child(0)->gameObject());
    // Only a child taken as a template is switched off, so the second "Hit" stays active.
    EXPECT_TRUE(root->transform()->child(1)->gameObject()->activeSelf());
    EXPECT_EQ(countProblems("two effects named"), 1);
}

}  // namespace
}  // namespace game::test
