/*
 * Drives a particle system through engine frames and checks how many particles live, when the
 * system counts as emitting, alive or stopped, and what mesh it builds. The fixture makes short,
 * non-looping systems, which the tests start with play or fill directly with emit. Frames advance
 * through step, 60 to the second, so the expected counts follow from rate, burst times and
 * lifetime.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        installParticles();
    }
    // The object is switched off while the component is added and set up, so the activation at the
    // end meets finished settings. With play false nothing runs until the test calls play or emit.
    static ParticleSystem* make(const char* name, GameObject* parent = nullptr, bool play = true) {
        GameObject* g = GameObject::create(name);
        if (parent) g->setParent(parent);
        g->setActive(false);
        auto* p = g->addComponent<ParticleSystem>();
        p->playOnAwake = play;
        p->looping = false;
        p->duration = 1;
        p->startLifetime = {0.5f, 0.5f};
        p->rateOverTime = 0;
        g->setActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsGiveCountsAndLifetimesHold) {
    ParticleSystem* p = make("Fx", nullptr, false);
    p->rateOverTime = 60;
    // A burst gives time, count, cycles and the interval between cycles: the second one sends 3
    // particles at 0.5 s and 3 more at 0.6 s.
    p->bursts = {{0, 5, 1, 0.01f}, {0.5f, 3, 2, 0.1f}};
    p->play();
    EXPECT_EQ(p->particleCount(), 5);  // the burst at 0 leaves at once
    step(6);                           // 0.1 s: 6 by rate
    EXPECT_EQ(p->particleCount(), 11);
    step(24);  // 0.5 s: the burst and the first frame's particle have died, the 0.5 s burst came
    // 30 frames gave 30 particles by rate; the oldest has died, which leaves 29, and the burst
    // adds 3.
    EXPECT_EQ(p->particleCount(), 29 + 3);
    step(6);  // 0.6 s: the second cycle of that burst
    EXPECT_TRUE(p->isEmitting());
    step(30);  // 1.1 s: the system no longer emits
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isAlive());
    step(30);  // 1.6 s: everything has lived its 0.5 s
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
    EXPECT_TRUE(p->isStopped());
}

// A window's still screen is not kept while particles live.
TEST_F(ParticleSystemTest, LivingParticlesKeepTheScreenDrawn) {
    ParticleSystem* p = make("Fx", nullptr, false);
    p->bursts = {{0, 3, 1, 0.01f}};
    EXPECT_FALSE(RenderPipeline::passesBusy());
    p->play();
    step();
    EXPECT_TRUE(RenderPipeline::passesBusy());
    step(120);
    EXPECT_FALSE(p->isAlive());
    EXPECT_FALSE(RenderPipeline::passesBusy());
}

TEST_F(ParticleSystemTest, StopWithChildrenAndClearAndEmit) {
    ParticleSystem* root = make("Root");
    ParticleSystem* child = make("Child", root->gameObject());
    root->looping = child->looping = true;
    root->rateOverTime = child->rateOverTime = 30;
    step(10);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_EQ(root->particleCountWithChildren(), root->particleCount() + child->particleCount());
    root->stop(true);
    EXPECT_FALSE(child->isEmitting());
    // A plain stop ends emission but lets living particles run out, so the tree is still alive
    // here.
    EXPECT_TRUE(root->isAlive(true));
    root->stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->isAlive(true));
    // Emit works on a stopped system, and the 7 particles belong to the child: the root is alive
    // just when children are counted.
    child->emit(7);
    EXPECT_EQ(root->particleCountWithChildren(), 7);
    EXPECT_FALSE(root->isAlive(false));
    EXPECT_TRUE(root->isAlive(true));
    root->clear(true);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, DestroyStopActionRemovesTheObjectWhenDone) {
    ParticleSystem* p = make("Puff", nullptr, false);
    p->stopAction = ParticleStopAction::Destroy;
    p->bursts = {{0, 4, 1, 0.01f}};
    p->play();
    Ref<GameObject> obj(p->gameObject());
    // The burst is dead after 0.5 s, yet the object stays until the 1 s duration has passed too.
    step(60);  // duration 1 s, lifetime 0.5 s
    EXPECT_TRUE(obj);
    step(2);
    EXPECT_FALSE(obj);
}

TEST_F(ParticleSystemTest, GravityAndWorldSpaceAndMaxParticles) {
    ParticleSystem* p = make("Fall", nullptr, false);
    p->transform()->setPosition({0, 10, 0});
    p->simulationSpace = ParticleSpace::World;
    p->gravityModifier = 1;
    p->startSpeed = {0, 0};
    p->radius = 0;
    p->maxParticles = 3;
    p->startLifetime = {2, 2};  // still alive after the half second of falling below
    p->emit(5);
    ASSERT_EQ(p->particleCount(), 3);
    EXPECT_EQ(p->particles()[0].position, Vec3(0, 10, 0));
    step(30);
    ASSERT_EQ(p->particleCount(), 3);
    // Free fall over 0.5 s covers 0.5 * 9.81 * 0.25 = 1.23, so y must be below about 8.97; the 0.2
    // allows for stepping.
    EXPECT_LT(p->particles()[0].position.y, 10 - 0.5f * 9.81f * 0.25f + 0.2f);
    p->gameObject()->setActive(false);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheCamera) {
    ParticleSystem* p = make("Dots", nullptr, false);
    p->startSize = {2, 2};
    p->startSpeed = {0, 0};
    p->shape = ParticleShape::Point;
    p->emit(2);
    const Mesh* m = p->buildBillboards({1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(m);
    // Four corners per particle. Size 2 reaches 1 to each side of the centre, so corner 0 is (-1,
    // -1) and corner 2 is (1, 1).
    EXPECT_EQ(m->vertexCount(), 8);
    EXPECT_EQ(m->vertices()[0], Vec3(-1, -1, 0));
    EXPECT_EQ(m->vertices()[2], Vec3(1, 1, 0));
}

}  // namespace
}  // namespace wc
